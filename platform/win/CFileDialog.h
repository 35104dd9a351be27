// The file open and save dialogs. The filter is either a plain pattern ("*.dat8y") or pairs
// "Description|*.a;*.b|...|" ; the initial name may carry a folder and a pattern
// ("D:\\work\\MusicFile\\*.dia8y": in UTF-8 text backslashes are folder separators). Paths
// are the system's bytes both ways, also where they are not UTF-8 (a folder named in GBK). A
// dialog given no folder starts where the last one ended, else in the working folder. With
// the standard texts in Chinese the file list writes types, sizes and dates the Chinese way
// too. DoModal returns IDOK with the chosen path or IDCANCEL. Tests replace the dialog with
// SetFileDialogHandler.
#pragma once

#include <functional>

#include "platform/sys/CString.h"
#include "platform/win/CWnd.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct FileDialogRequest {
    BOOL open = TRUE;
    CString folder;    // initial folder, may be empty
    CString fileName;  // initial name without folder, empty or a pattern when none
    CString filter;    // as given to CFileDialog
    CString defExt;
    DWORD flags = 0;
    HWND owner = nullptr;
};
// Returns IDOK with the chosen path in path, or IDCANCEL.
using FileDialogHandler = std::function<int(const FileDialogRequest&, CString& path)>;
// Returns the previous handler; a null handler restores the real dialog.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, const char* defExt = nullptr, const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;

    virtual INT_PTR DoModal();
    CString GetPathName() const { return m_path; }
    CString GetFileName() const;   // with extension
    CString GetFileExt() const;    // without the dot
    CString GetFileTitle() const;  // without extension

private:
    FileDialogRequest m_request;
    CString m_path;
};
