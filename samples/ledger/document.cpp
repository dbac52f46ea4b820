// Ledger's document: a plain text file, read whole and written whole.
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

HWND MainWindow()
{
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
}

// The edit control wants its lines ended by CR LF; a file written on
// another system may end them by LF alone.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

}  // namespace

BOOL CLedgerDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_strText.Empty();
    return TRUE;
}

BOOL CLedgerDoc::OnOpenDocument(const char* pszPathName)
{
    std::ifstream in(pszPathName, std::ios::binary);
    if (!in) {
        QVUserMessage(MainWindow(), IDS_OPEN_FAILED, pszPathName, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!CDocument::OnOpenDocument(pszPathName))
        return FALSE;
    m_strText = WithCrLf(text).c_str();
    return TRUE;
}

BOOL CLedgerDoc::OnSaveDocument(const char* pszPathName)
{
    CString text = m_strText;
    if (GetViewCount() > 0)
        static_cast<CLedgerView*>(GetView(0))->GetText(text);

    // The earlier content of a file about to be written over is kept as
    // its ".bak"; the library backs up a document's own file, so a file
    // of another name (Save As over it) is named by a document of its own.
    if (QVFileExist(pszPathName, false)) {
        CDocument target;
        target.m_strPathName = pszPathName;
        const int nResult = QVBackupFile(lstrcmpiA(pszPathName, m_strPathName) == 0 ? this : &target);
        Transcript("QVBackupFile(\"%s\") = %d", pszPathName, nResult);
    }

    std::ofstream out(pszPathName, std::ios::binary | std::ios::trunc);
    out.write(text, text.GetLength());
    out.close();
    if (!out) {
        QVUserMessage(MainWindow(), IDS_SAVE_FAILED, pszPathName, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    m_strText = text;
    return CDocument::OnSaveDocument(pszPathName);
}

BOOL CLedgerDoc::SaveModified()
{
    if (!IsModified())
        return TRUE;
    const int nAnswer = QVUserMessageEx(MainWindow(), IDS_SAVE_CHANGES, AfxGetApp()->m_pszAppName, GetTitle(),
                                        nullptr, MB_YESNOCANCEL | MB_ICONQUESTION);
    Transcript("QVUserMessageEx(\"Save changes to %s?\") = %d (%s)", static_cast<const char*>(GetTitle()), nAnswer,
               nAnswer == IDYES ? "Yes" : nAnswer == IDNO ? "No" : "Cancel");
    switch (nAnswer) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;  // Cancel, or no box: the document stays
    }
}
