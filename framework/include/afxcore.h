// Core of the framework layer shared by host applications and extension
// libraries.
//
//   CRuntimeClass      class name and base chain, for kind-of checks
//   CObject            root of the framework's classes
//   CException         root of what the framework throws (by pointer)
//   CMemoryException   an allocation failed
//   CResourceException a resource could not be found or loaded
//
// Every class is exported from the framework DLL, so that there is one copy
// of its code and data in a process, whichever module uses it.
#pragma once

#include <windows.h>

#ifdef QV_FRAMEWORK_BUILD
#define AFX_API __declspec(dllexport)
#else
#define AFX_API __declspec(dllimport)
#endif

class CObject;

struct AFX_API CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;

    bool IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class AFX_API CObject {
public:
    virtual ~CObject();

    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass* GetThisClass();

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Run-time class information lives behind a static accessor rather than a
// static data member: a function is imported across DLLs without any
// auto-import fix-ups of data.
#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                      \
public:                                                                  \
    static const CRuntimeClass* GetThisClass();                          \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                   \
    const CRuntimeClass* class_name::GetThisClass()                      \
    {                                                                    \
        static const CRuntimeClass rc = {#class_name,                    \
                                         RUNTIME_CLASS(base_class_name)}; \
        return &rc;                                                      \
    }                                                                    \
    const CRuntimeClass* class_name::GetRuntimeClass() const             \
    {                                                                    \
        return GetThisClass();                                           \
    }

// Exceptions are thrown as pointers and caught as `CException*`; the catcher
// calls Delete(). The framework's own out-of-memory exception is a static
// object, since making a new one might itself fail.
class AFX_API CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(bool bAutoDelete = true);
    ~CException() override;

    void Delete();

private:
    bool m_bAutoDelete;
};

class AFX_API CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    using CException::CException;
};

class AFX_API CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
public:
    using CException::CException;
};

[[noreturn]] AFX_API void AfxThrowMemoryException();
[[noreturn]] AFX_API void AfxThrowResourceException();
