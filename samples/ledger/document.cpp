// Ledger's document: a file read whole and written whole, byte for byte.
#include "ledger.h"

#include <quorvanev6.h>

#include <fstream>
#include <iterator>
#include <string>

#include "resource.h"

IMPLEMENT_DYNCREATE(CLedgerDoc, CDocument)

CLedgerDoc::CLedgerDoc() = default;
CLedgerDoc::~CLedgerDoc() = default;

namespace {

// UTF-16 text (after its byte-order mark) in the ANSI code page, so that a
// document that opens read-only still shows what it says.
std::string ShownFromUtf16(const std::string& bytes)
{
    const bool bBigEndian = static_cast<unsigned char>(bytes[0]) == 0xFE;
    std::wstring wide;
    wide.reserve(bytes.size() / 2);
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto lo = static_cast<unsigned char>(bytes[bBigEndian ? i + 1 : i]);
        const auto hi = static_cast<unsigned char>(bytes[bBigEndian ? i : i + 1]);
        const wchar_t c = static_cast<wchar_t>(lo | (hi << 8));
        wide += c == L'\0' ? L' ' : c;
    }
    if (wide.empty())
        return std::string();
    const int nWide = static_cast<int>(wide.size());
    const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), nWide, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(nBytes > 0 ? nBytes : 0), '\0');
    if (nBytes > 0)
        ::WideCharToMultiByte(CP_ACP, 0, wide.data(), nWide, &text[0], nBytes, nullptr, nullptr);
    return text;
}

// Whether a file of that name is on the disk now. The library's
// QVFileExist answers whether it can be opened for reading with others
// barred from writing, which a file held open by a logger cannot: whether
// it can be backed up is for QVBackupFile to find, and to tell.
bool FileIsThere(const char* pszPathName)
{
    const DWORD dwAttributes = ::GetFileAttributesA(pszPathName);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

BOOL CLedgerDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_strText.Empty();
    m_bytes.clear();
    m_lineEnd = ledger::LineEnd::CrLf;
    m_nReadOnlyReason = 0;
    return TRUE;
}

BOOL CLedgerDoc::OnOpenDocument(const char* pszPathName)
{
    std::ifstream in(pszPathName, std::ios::binary);
    if (!in) {
        LedgerMessage(IDS_OPEN_FAILED, pszPathName, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        LedgerMessage(IDS_OPEN_FAILED, pszPathName, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!CDocument::OnOpenDocument(pszPathName))
        return FALSE;
    m_lineEnd = ledger::DetectLineEnd(bytes);
    m_nReadOnlyReason = 0;
    switch (ledger::ClassifyContent(bytes)) {
    case ledger::Content::Text:
        m_strText = ledger::EditText(bytes, m_lineEnd).c_str();
        break;
    case ledger::Content::ZeroByte:
        m_nReadOnlyReason = IDS_READONLY_ZERO_BYTE;
        m_strText = ledger::ShownWithoutZeros(bytes).c_str();
        break;
    case ledger::Content::Utf16:
        m_nReadOnlyReason = IDS_READONLY_UTF16;
        m_strText = ShownFromUtf16(bytes).c_str();
        break;
    }
    m_bytes.swap(bytes);
    return TRUE;
}

void CLedgerDoc::MakeReadOnly(UINT nReason)
{
    if (m_nReadOnlyReason == 0)
        m_nReadOnlyReason = nReason;
}

BOOL CLedgerDoc::OnSaveDocument(const char* pszPathName)
{
    // What the document holds: the bytes as read or last saved, unless the
    // user has changed the text since. A read-only document is never
    // changed, so it writes back every byte it was read with.
    std::string bytes;
    CString text = m_strText;
    const bool bEdited = m_nReadOnlyReason == 0 && IsModified() && GetViewCount() > 0;
    if (bEdited) {
        static_cast<CLedgerView*>(GetView(0))->GetText(text);
        bytes = ledger::FileBytes(std::string(text, static_cast<size_t>(text.GetLength())), m_lineEnd);
    } else {
        bytes = m_bytes;
    }

    // The earlier content of a file about to be written over is kept as
    // its ".bak"; the library backs up a document's own file, so a file
    // of another name (Save As over it) is named by a document of its own.
    if (FileIsThere(pszPathName)) {
        CDocument target;
        target.m_strPathName = pszPathName;
        QVBackupFile(lstrcmpiA(pszPathName, m_strPathName) == 0 ? this : &target);
    }

    std::ofstream out(pszPathName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        LedgerMessage(IDS_SAVE_FAILED, pszPathName, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_strText = text;
    m_bytes.swap(bytes);
    return CDocument::OnSaveDocument(pszPathName);
}

BOOL CLedgerDoc::SaveModified()
{
    if (!IsModified())
        return TRUE;
    switch (LedgerMessage(IDS_SAVE_CHANGES, GetTitle(), nullptr, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;  // Cancel, or no box: the document stays
    }
}
