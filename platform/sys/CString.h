// A string of UTF-8 bytes with the operations the programs use. Lengths and positions count
// bytes; text bound for the device or a file is converted to GBK at that edge (Gbk.h).
#pragma once

#include <string>
#include <string_view>

// Owns its bytes in a std::string, so copies are independent. Null pointers passed to the
// constructors, assignment, appending, joining or comparing count as empty text. Since a position
// is a byte, an edit or cut inside a multibyte character can leave invalid UTF-8.
class CString {
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    // Takes exactly len bytes, zero bytes included, so s must have that many readable; a len of
    // zero or less gives an empty string.
    CString(const char* s, int len) : m_s(s ? std::string(s, len > 0 ? len : 0) : std::string()) {}
    CString(std::string s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}
    CString(char ch, int repeat = 1) : m_s(repeat > 0 ? repeat : 0, ch) {}

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    const char* GetString() const { return m_s.c_str(); }
    // The pointer belongs to this object: changing or destroying the string can leave it dangling,
    // so copy the text if it must last longer.
    operator const char*() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }

    // An index out of range yields a zero byte, which looks the same as a zero stored in the text.
    char GetAt(int i) const { return (i >= 0 && i < GetLength()) ? m_s[i] : '\0'; }
    char operator[](int i) const { return GetAt(i); }
    void SetAt(int i, char ch) {
        if (i >= 0 && i < GetLength()) m_s[i] = ch;
    }

    // printf-style; replaces the content.
    void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // In the format attribute the hidden this is argument 1, so fmt is 2 and the values start at
    // 3.
    void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // Out-of-range counts and positions are clamped, never an error.
    CString Left(int n) const;
    CString Right(int n) const;
    CString Mid(int first) const;
    CString Mid(int first, int n) const;

    // -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;

    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(char ch);
    CString& MakeUpper();
    CString& MakeLower();
    // Returns how many replacements were made; a null to deletes the matches.
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);

    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;

    CString& operator=(const char* s) {
        m_s = s ? s : "";
        return *this;
    }
    CString& operator+=(const CString& o) {
        m_s += o.m_s;
        return *this;
    }
    CString& operator+=(const char* s) {
        if (s) m_s += s;
        return *this;
    }
    CString& operator+=(char ch) {
        m_s += ch;
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) {
        return CString(a.m_s + (b ? b : ""));
    }
    friend CString operator+(const char* a, const CString& b) {
        return CString((a ? a : "") + b.m_s);
    }
    // An exact match for char is needed: through the conversion to const char*, adding a char
    // could also mean pointer arithmetic.
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    // Orders by unsigned byte value, which for valid UTF-8 is code point order, not a language's
    // alphabetical order.
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }

private:
    std::string m_s;
};
