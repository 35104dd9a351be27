/*
 * Checks the byte layout CArchive writes and reads, and the exceptions it throws on short,
 * malformed or misdirected input. StoreBytes and LoadBytes run a piece of code against an archive
 * over a temporary file, so a test deals only in bytes and values. The layout has no field tags or
 * types, so reading must use the same order and types as writing. Numbers are stored low byte
 * first; strings are stored in GBK behind a length of variable size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sys/Archive.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Returns the file's bytes after running body on a storing archive. The archive is closed before
// the file because buffered bytes still have to go through it.
Bytes StoreBytes(const TempFolder& dir, const std::function<void(CArchive&)>& body,
                 int bufferSize = 4096) {
    const std::string path = dir / "stored.bin";
    CFile file;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has one
    // to return.
    EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
    CArchive ar(&file, CArchive::store, bufferSize);
    body(ar);
    ar.Close();
    file.Close();
    return TempFolder::ReadAll(path);
}

// Runs body on a loading archive over the given bytes. The archive is declared after the file and
// so is destroyed before it, also when body has already closed it.
void LoadBytes(const TempFolder& dir, const Bytes& bytes,
               const std::function<void(CArchive&)>& body, int bufferSize = 4096) {
    const std::string path = dir / "loaded.bin";
    TempFolder::WriteAll(path, bytes);
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    CArchive ar(&file, CArchive::load, bufferSize);
    body(ar);
}

// Two overloads: one for bytes spelled out, one for a run of the same character.
void Append(Bytes& b, std::initializer_list<unsigned char> more) {
    b.insert(b.end(), more);
}
void Append(Bytes& b, size_t count, char ch) {
    b.insert(b.end(), count, static_cast<unsigned char>(ch));
}

// Every kind of value the program files use, exchanged the way a Serialize function does.
struct Values {
    // The numbers in the names are lengths. They sit on both sides of each change in the length
    // prefix: 254 and 255, 65533 and 65534.
    CString s3, s300, s254, s255, s65533, s65534, chinese, empty;
    int i = 0;
    DWORD dw = 0;
    short sh = 0;
    WORD w = 0;
    BYTE b = 0;
    float f = 0;
    double d = 0;

    // One function for both directions, with the same order in both branches; a field moved in one
    // branch alone would read back as another field's bytes.
    void Exchange(CArchive& ar) {
        if (ar.IsStoring())
            ar << s3 << s300 << s254 << s255 << s65533 << s65534 << chinese << empty << i << dw
               << sh << w << b << f << d;
        else
            ar >> s3 >> s300 >> s254 >> s255 >> s65533 >> s65534 >> chinese >> empty >> i >> dw >>
                sh >> w >> b >> f >> d;
    }
};

Values SampleValues() {
    Values v;
    v.s3 = "abc";
    v.s300 = CString('x', 300);
    v.s254 = CString('y', 254);
    v.s255 = CString('z', 255);
    v.s65533 = CString('p', 65533);
    v.s65534 = CString('q', 65534);
    // Six bytes of UTF-8 in memory, but four bytes of GBK in the file, and the stored length
    // counts the four.
    v.chinese = "中文";
    v.i = -2;
    v.dw = 0x12345678;
    v.sh = -1;
    v.w = 0xBEEF;
    v.b = 7;
    v.f = 1.0f;
    v.d = 1.5;
    return v;
}

// SampleValues as the framework lays them out, worked out by hand.
Bytes SampleBytes() {
    Bytes b;
    Append(b, {0x03, 'a', 'b', 'c'});
    Append(b, {0xFF, 0x2C, 0x01});  // 300 = 0x012C: 0xFF, then a WORD
    Append(b, 300, 'x');
    Append(b, {0xFE});  // 254: still one byte
    Append(b, 254, 'y');
    Append(b, {0xFF, 0xFF, 0x00});  // 255: the first WORD length
    Append(b, 255, 'z');
    Append(b, {0xFF, 0xFD, 0xFF});  // 65533: the last WORD length
    Append(b, 65533, 'p');
    // 65534 would fit a WORD, but 0xFFFE in that place marks a UTF-16 string, so the DWORD form
    // starts here.
    Append(b, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00});  // 65534: 0xFF, 0xFFFF, then a DWORD
    Append(b, 65534, 'q');
    Append(b, {0x04, 0xD6, 0xD0, 0xCE, 0xC4});  // "中文" in GBK
    Append(b, {0x00});                          // empty string
    Append(b, {0xFE, 0xFF, 0xFF, 0xFF});        // int -2
    Append(b, {0x78, 0x56, 0x34, 0x12});        // DWORD 0x12345678
    Append(b, {0xFF, 0xFF});                    // short -1
    Append(b, {0xEF, 0xBE});                    // WORD 0xBEEF
    Append(b, {0x07});                          // BYTE 7
    Append(b, {0x00, 0x00, 0x80, 0x3F});        // float 1.0
    Append(b, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F});  // double 1.5
    return b;
}

// Capped at the size of b, so a file that came out too short fails the comparison instead of being
// read past its end.
Bytes Head(const Bytes& b, size_t n) {
    return Bytes(b.begin(), b.begin() + static_cast<long>(std::min(n, b.size())));
}

}  // namespace

TEST(Archive, StoresAndLoadsTheFrameworkLayout) {
    TempFolder dir;
    const Bytes expected = SampleBytes();
    // With 64 bytes, values and strings cross buffer ends many times; the bytes must be the same
    // as with 4096. The two longest strings exceed either buffer.
    for (int bufferSize : {64, 4096}) {
        SCOPED_TRACE(bufferSize);
        Values stored = SampleValues();
        EXPECT_EQ(StoreBytes(
                      dir, [&](CArchive& ar) { stored.Exchange(ar); }, bufferSize),
                  expected);

        Values loaded;
        LoadBytes(
            dir, expected, [&](CArchive& ar) { loaded.Exchange(ar); }, bufferSize);
        const Values want = SampleValues();
        EXPECT_EQ(loaded.s3, want.s3);
        EXPECT_EQ(loaded.s300, want.s300);
        EXPECT_EQ(loaded.s254, want.s254);
        EXPECT_EQ(loaded.s255, want.s255);
        EXPECT_EQ(loaded.s65533, want.s65533);
        EXPECT_EQ(loaded.s65534, want.s65534);
        EXPECT_EQ(loaded.chinese, want.chinese);
        EXPECT_EQ(loaded.empty, "");
        EXPECT_EQ(loaded.i, -2);
        EXPECT_EQ(loaded.dw, 0x12345678u);
        EXPECT_EQ(loaded.sh, -1);
        EXPECT_EQ(loaded.w, 0xBEEF);
        EXPECT_EQ(loaded.b, 7);
        // Exact comparison holds because 1.0 and 1.5 have exact binary forms.
        EXPECT_EQ(loaded.f, 1.0f);
        EXPECT_EQ(loaded.d, 1.5);
    }
}

TEST(Archive, StoredTextWithoutGbkFormBecomesQuestionMark) {
    TempFolder dir;
    // The four UTF-8 bytes of the character become one question mark, and the length is that of
    // the converted text, 2.
    EXPECT_EQ(StoreBytes(dir, [](CArchive& ar) { ar << CString("a😀"); }), (Bytes{0x02, 'a', '?'}));
}

// The program files: sizes and first bytes as the file formats state them.
TEST(Archive, ProgramFilesHaveTheirFormatSizes) {
    struct Case {
        const char* name;
        std::function<void(CArchive&)> write;
        size_t size;
        Bytes head;
    };
    const Case cases[] = {
        {".dat8y: tag string, info word, 30 programs of 1868 words",
         [](CArchive& ar) {
             // Written as a CString, the tag gets a length byte in front: 0x06.
             ar << CString("AI1.00") << static_cast<WORD>(0x5A);
             // Each value is one byte wide but stored as a WORD, which doubles the space. The p *
             // 7 term makes the programs differ, so a shifted or repeated program would show.
             for (int p = 0; p < 30; ++p)
                 for (int i = 0; i < 1868; ++i) ar << static_cast<WORD>((p * 7 + i) & 0xFF);
         },
         112089,
         {0x06, 'A', 'I', '1', '.', '0', '0', 0x5A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00}},
        {".dia8y: six tag bytes, 1868 words",
         [](CArchive& ar) {
             // Written character by character, the tag has no length byte, unlike the one in the
             // library file.
             for (char c : std::string("AI1.00")) ar << c;
             for (int i = 0; i < 1868; ++i) ar << static_cast<WORD>(i & 0xFF);
         },
         3742,
         {'A', 'I', '1', '.', '0', '0', 0x00, 0x00, 0x01, 0x00}},
        {".diaVM: 1152 ints",
         [](CArchive& ar) {
             // i * 257 repeats i in the two low bytes while i is below 256: 2 becomes 02 02 00 00.
             // The -1 shows that all four bytes are stored.
             for (int i = 0; i < 1152; ++i) ar << (i == 0 ? -1 : i * 257);
         },
         4608,
         {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x01, 0x00, 0x00, 0x02, 0x02, 0x00, 0x00}},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = StoreBytes(dir, c.write);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(Head(bytes, c.head.size()), c.head);
    }
}

TEST(Archive, ProgramLibraryReadsBackAndThenHitsTheEnd) {
    TempFolder dir;
    const Bytes file = StoreBytes(dir, [](CArchive& ar) {
        ar << CString("AI1.00") << static_cast<WORD>(0x5A);
        for (int p = 0; p < 30; ++p)
            for (int i = 0; i < 1868; ++i) ar << static_cast<WORD>((p * 7 + i) & 0xFF);
    });
    // Stops here on a wrong size, since the fixed indexes below would lie outside a shorter file.
    ASSERT_EQ(file.size(), 112089u);
    // Last word: program 29, byte 1867: (203 + 1867) & 0xFF = 2070 - 2048 = 22.
    EXPECT_EQ(file[112087], 22);
    EXPECT_EQ(file[112088], 0);

    LoadBytes(dir, file, [](CArchive& ar) {
        CString tag;
        WORD info = 0;
        ar >> tag >> info;
        EXPECT_EQ(tag, "AI1.00");
        EXPECT_EQ(info, 0x5A);
        // Counted rather than checked one by one, so that a shifted read gives one failure and not
        // up to 56040.
        int mismatches = 0;
        for (int p = 0; p < 30; ++p)
            for (int i = 0; i < 1868; ++i) {
                WORD w = 0;
                ar >> w;
                mismatches += w != ((p * 7 + i) & 0xFF);
            }
        EXPECT_EQ(mismatches, 0);
        WORD extra = 0;
        try {
            // The loops have used up the file to its last byte, so even one more WORD must throw
            // instead of giving a value.
            ar >> extra;
            ADD_FAILURE() << "read past the end";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
        }
    });
}

// Each reader asks for more than its bytes hold, or meets a length form that is not supported.
// Running out gives endOfFile; the UTF-16 mark 0xFFFE and the 64-bit mark 0xFFFFFFFF give
// genericException. The 2 GB case holds the length 0x80000000 with no text behind it and has to
// end as an ordinary endOfFile.
TEST(Archive, ShortOrMalformedInputThrows) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<void(CArchive&)> read;
        int cause;
    };
    auto readByte = [](CArchive& ar) {
        BYTE v;
        ar >> v;
    };
    auto readWord = [](CArchive& ar) {
        WORD v;
        ar >> v;
    };
    auto readInt = [](CArchive& ar) {
        int v;
        ar >> v;
    };
    auto readDouble = [](CArchive& ar) {
        double v;
        ar >> v;
    };
    auto readString = [](CArchive& ar) {
        CString v;
        ar >> v;
    };
    const Case cases[] = {
        {"empty file, BYTE", {}, readByte, CArchiveException::endOfFile},
        {"one byte, WORD", {0x01}, readWord, CArchiveException::endOfFile},
        {"three bytes, int", {1, 2, 3}, readInt, CArchiveException::endOfFile},
        {"seven bytes, double", {1, 2, 3, 4, 5, 6, 7}, readDouble, CArchiveException::endOfFile},
        {"string shorter than its length",
         {0x05, 'a', 'b'},
         readString,
         CArchiveException::endOfFile},
        {"length cut inside its WORD", {0xFF, 0x2C}, readString, CArchiveException::endOfFile},
        {"2 GB length, no text",
         {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80},
         readString,
         CArchiveException::endOfFile},
        {"UTF-16 string",
         {0xFF, 0xFE, 0xFF, 0x01, 'a', 0x00},
         readString,
         CArchiveException::genericException},
        {"64-bit length",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 'a'},
         readString,
         CArchiveException::genericException},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadBytes(dir, c.bytes, [&](CArchive& ar) {
            try {
                c.read(ar);
                ADD_FAILURE() << "no exception";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, c.cause);
            }
        });
    }
}

// Unlike the >> operators, Read does not throw at the end: it returns the count it got, here 3 of
// 8 and then 0.
TEST(Archive, RawReadReturnsWhatIsLeft) {
    TempFolder dir;
    LoadBytes(dir, {1, 2, 3}, [](CArchive& ar) {
        unsigned char buf[8] = {};
        EXPECT_EQ(ar.Read(buf, 8), 3u);
        EXPECT_EQ(Bytes(buf, buf + 3), (Bytes{1, 2, 3}));
        EXPECT_EQ(ar.Read(buf, 8), 0u);
    });
}

TEST(Archive, LoadingFlushPutsTheFileWhereReadingStands) {
    TempFolder dir;
    const std::string path = dir / "f.bin";
    TempFolder::WriteAll(path, {10, 11, 12, 13});
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    BYTE b = 0;
    ar >> b;
    // A loading archive may have read ahead of its caller. Flush gives that up and moves the file
    // back to the first unread byte, position 1 here.
    ar.Flush();
    EXPECT_EQ(file.Seek(0, CFile::current), 1u);
    // Reading goes on from there, with no byte skipped or repeated.
    ar >> b;
    EXPECT_EQ(b, 11);
}

TEST(Archive, WrongDirectionAndUseAfterCloseThrow) {
    TempFolder dir;
    LoadBytes(dir, {1, 2}, [](CArchive& ar) {
        try {
            ar << static_cast<BYTE>(1);
            ADD_FAILURE();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::readOnly);
        }
        ar.Close();
        BYTE b;
        // A closed archive refuses even the direction it was opened for.
        EXPECT_THROW(ar >> b, CArchiveException);
    });
    StoreBytes(dir, [](CArchive& ar) {
        try {
            BYTE b;
            ar >> b;
            ADD_FAILURE();
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
        }
    });
}

// The archive is never closed explicitly; leaving the scope has to write the two buffered bytes.
// The file must still be open then, so it is closed only after the inner block.
TEST(Archive, DestructorWritesWhatIsBuffered) {
    TempFolder dir;
    const std::string path = dir / "d.bin";
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    {
        CArchive ar(&file, CArchive::store);
        ar << static_cast<WORD>(0x0102);
    }
    file.Close();
    EXPECT_EQ(TempFolder::ReadAll(path), (Bytes{0x02, 0x01}));
}
