// Run-time class information and the framework's exceptions.
#include "afxcore.h"

#include <cstdio>
#include <new>

// Gives objects a run-time type and the framework its exceptions. Each class has one CRuntimeClass
// linked to its base's, and this walk up the links compares addresses, so a class counts as
// derived from itself. IsKindOf starts it from the object's own class; the AfxThrow functions
// throw pointers to static exceptions.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return true;
    return false;
}

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    // A failed allocation leaves as a CMemoryException pointer, so callers need to catch only the
    // framework's kind.
    try {
        return m_pfnCreateObject();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

CObject::~CObject() = default;

const CRuntimeClass* CObject::GetThisClass()
{
    // The null base link ends the walk in IsDerivedFrom.
    static const CRuntimeClass rc = {"CObject", nullptr, nullptr};
    return &rc;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

bool CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const
{
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CResourceException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)

CException::CException(bool bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

CException::~CException() = default;

// A catcher can call this on whatever it caught: an exception built with false stays, one built
// with true must have come from new.
void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

void AfxThrowMemoryException()
{
    // Being static, it needs no heap memory at the moment there is none left; false keeps Delete()
    // from freeing it.
    static CMemoryException s_memoryException(false);
    throw &s_memoryException;
}

void AfxThrowResourceException()
{
    static CResourceException s_resourceException(false);
    throw &s_resourceException;
}

void AfxThrowInvalidArgException()
{
    static CInvalidArgException s_invalidArgException(false);
    throw &s_invalidArgException;
}

void AfxDebugCheckFailed(const char* pszFile, int nLine, const char* pszCheck)
{
    char text[512];
    // A text too long for the buffer is cut, still terminated.
    std::snprintf(text, sizeof text, "%s(%d): check failed: %s\n", pszFile != nullptr ? pszFile : "?", nLine,
                  pszCheck != nullptr ? pszCheck : "?");
    OutputDebugStringA(text);
    // An assertion as any other: the host's hook or the box. Whatever it
    // answers short of Abort, the call is refused by the exception, as code
    // past the check relies on the argument it checked.
    if (AfxAssertFailedLine(pszFile, nLine))
        AfxDebugBreak();
    AfxThrowInvalidArgException();
}
