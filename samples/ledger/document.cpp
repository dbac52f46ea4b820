// Ledger's document: a file read whole and written whole, byte for byte,
// through the framework's open and save.
#include "ledger.h"

#include <quorvanev6.h>

#include <algorithm>
#include <new>
#include <stdexcept>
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

// The rest of the file, from where it stands, whole.
std::string ReadRest(CFile& file)
{
    const ULONGLONG nLength = file.GetLength() - file.GetPosition();
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(nLength));
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    } catch (const std::length_error&) {
        AfxThrowMemoryException();
    }
    size_t nRead = 0;
    while (nRead < bytes.size()) {
        const UINT nChunk = static_cast<UINT>(std::min<size_t>(bytes.size() - nRead, 1u << 20));
        const UINT n = file.Read(&bytes[nRead], nChunk);
        if (n == 0)
            break;  // the file was cut short while being read
        nRead += n;
    }
    bytes.resize(nRead);
    return bytes;
}

}  // namespace

void CLedgerDoc::DeleteContents()
{
    m_strText.Empty();
    m_bytes.clear();
    m_lineEnd = ledger::LineEnd::CrLf;
    m_nReadOnlyReason = 0;
    CDocument::DeleteContents();
}

void CLedgerDoc::Serialize(CArchive& ar)
{
    CFile& file = *ar.GetFile();
    if (ar.IsStoring()) {
        CString text;
        std::string bytes = HeldBytes(text);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        m_writtenBytes.swap(bytes);
        m_strWrittenText = text;
        return;
    }
    std::string bytes = ReadRest(file);
    m_lineEnd = ledger::DetectLineEnd(bytes);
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
}

void CLedgerDoc::MakeReadOnly(UINT nReason)
{
    if (m_nReadOnlyReason == 0)
        m_nReadOnlyReason = nReason;
}

std::string CLedgerDoc::HeldBytes(CString& rText) const
{
    // A read-only document is never changed, so it writes back every byte
    // it was read with.
    rText = m_strText;
    const bool bEdited = m_nReadOnlyReason == 0 && m_bModified && GetViewCount() > 0;
    if (!bEdited)
        return m_bytes;
    static_cast<CLedgerView*>(GetView(0))->GetText(rText);
    return ledger::FileBytes(std::string(rText, static_cast<size_t>(rText.GetLength())), m_lineEnd);
}

BOOL CLedgerDoc::OnSaveDocument(const char* pszPathName)
{
    // The earlier content of the document's own file is kept as its
    // ".bak". A file of another name that Save As replaces was the user's
    // to keep: the system's dialog asked before it was chosen.
    if (lstrcmpiA(pszPathName, m_strPathName) == 0 && FileIsThere(pszPathName))
        QVBackupFile(this);
    const BOOL bSaved = CDocument::OnSaveDocument(pszPathName);
    if (bSaved) {
        m_bytes.swap(m_writtenBytes);
        m_strText = m_strWrittenText;
    }
    m_writtenBytes.clear();
    m_strWrittenText.Empty();
    return bSaved;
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
