// Core of the framework layer shared by host applications and extension
// libraries.
//
//   CRuntimeClass      class name and base chain, for kind-of checks, and
//                      for classes declared DECLARE_DYNCREATE the making
//                      of a new object by class (document types use it)
//   CObject            root of the framework's classes
//   CException         root of what the framework throws (by pointer)
//   CMemoryException   an allocation failed
//   CResourceException a resource could not be found or loaded
//   CInvalidArgException a call was given an argument outside what it takes
//                      (the checks of a host built with _DEBUG)
//   AFX_CLASSINIT      the registration of a class declared DECLARE_SERIAL,
//                      by which an archive finds it by name (afxarch.h)
//
// Every class is exported from the framework DLL, so that there is one copy
// of its code and data in a process, whichever module uses it. This header
// also brings the text macros (afxtchar.h) and the diagnostics (afxdiag.h),
// as every other header of the framework does through it.
#pragma once

// A source may define new as DEBUG_NEW before it includes a header of the
// framework: each header puts the define aside while it is read (afxdiag.h).
#pragma push_macro("new")
#undef new

#include <windows.h>

#include <new>

#include "afxtchar.h"

#ifdef QV_FRAMEWORK_BUILD
#define AFX_API __declspec(dllexport)
#else
#define AFX_API __declspec(dllimport)
#endif

class CObject;
class CArchive;
class CDumpContext;

struct AFX_API CRuntimeClass {
    const char* m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
    CObject* (*m_pfnCreateObject)();  // null unless the class is DECLARE_DYNCREATE

    bool IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // A new object of the class, made with new; null for a class that
    // cannot be made by class. CMemoryException when memory runs out.
    CObject* CreateObject() const;
};

class AFX_API CObject {
public:
    virtual ~CObject();

    virtual const CRuntimeClass* GetRuntimeClass() const;
    bool IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass* GetThisClass();

    // Reads or writes the object's content (ar.IsStoring() tells which);
    // the default has none. Whether the class is DECLARE_SERIAL, which an
    // archive needs of an object written with <<.
    virtual void Serialize(CArchive& ar);
    bool IsSerializable() const;

    // The object's own checks, which ASSERT_VALID calls: a class overrides
    // it to ASSERT what must hold of its members, calling its base's first.
    // CObject's own has nothing to check. Present in every build: a release
    // build of the host only does not call it.
    virtual void AssertValid() const;
    // Writes the object to dc: a class overrides it to add its members,
    // calling its base's first. The default writes "a <class> at $<address>"
    // and a line end.
    virtual void Dump(CDumpContext& dc) const;

    // Objects of the framework's classes take their memory from the
    // framework DLL, so that an object made in one module is deleted in any
    // other; DEBUG_NEW's form also tracks the object (afxdiag.h). A class of
    // the host that declares an operator new of its own hides these (and
    // declares every form it is made with, and its delete).
    static void* operator new(size_t nSize);
    static void* operator new(size_t nSize, const std::nothrow_t&) noexcept;
    static void* operator new(size_t, void* p) noexcept { return p; }
    static void* operator new(size_t nSize, const char* lpszFileName, int nLine);
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, const std::nothrow_t&) noexcept;
    static void operator delete(void*, void*) noexcept {}
    static void operator delete(void* p, const char* lpszFileName, int nLine) noexcept;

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
                                         RUNTIME_CLASS(base_class_name), \
                                         nullptr};                       \
        return &rc;                                                      \
    }                                                                    \
    const CRuntimeClass* class_name::GetRuntimeClass() const             \
    {                                                                    \
        return GetThisClass();                                           \
    }

// A class that the framework makes by class (the document, frame and view
// classes a document template names): it needs a default constructor,
// which may be protected.
#define DECLARE_DYNCREATE(class_name)                                    \
    DECLARE_DYNAMIC(class_name)                                          \
    static CObject* CreateObject();

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                 \
    CObject* class_name::CreateObject()                                  \
    {                                                                    \
        return new class_name;                                           \
    }                                                                    \
    const CRuntimeClass* class_name::GetThisClass()                      \
    {                                                                    \
        static const CRuntimeClass rc = {#class_name,                    \
                                         RUNTIME_CLASS(base_class_name), \
                                         &class_name::CreateObject};     \
        return &rc;                                                      \
    }                                                                    \
    const CRuntimeClass* class_name::GetRuntimeClass() const             \
    {                                                                    \
        return GetThisClass();                                           \
    }

// A class whose objects an archive writes and reads back by class (ar <<
// pObject, ar >> pObject): DECLARE_DYNCREATE, and a registration under its
// name with its schema, the number of the layout its Serialize writes. A
// file of another schema fails to load (CArchiveException::badSchema),
// unless the schema is given as VERSIONABLE_SCHEMA | n: then Serialize
// reads the stored one from ar.GetObjectSchema(). The schema is a WORD;
// 0xFFFF is not one.
#define VERSIONABLE_SCHEMA (0x80000000u)

struct AFX_API AFX_CLASSINIT {
    // Registers the class for as long as the object lives (a static object
    // of the module that holds the class, which may be unloaded).
    AFX_CLASSINIT(const CRuntimeClass* pClass, UINT nSchema);
    ~AFX_CLASSINIT();
    AFX_CLASSINIT(const AFX_CLASSINIT&) = delete;
    AFX_CLASSINIT& operator=(const AFX_CLASSINIT&) = delete;

    const CRuntimeClass* m_pClass;
};

#define DECLARE_SERIAL(class_name)                                       \
    DECLARE_DYNCREATE(class_name)                                        \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)           \
    IMPLEMENT_DYNCREATE(class_name, base_class_name)                     \
    static const AFX_CLASSINIT afx_classinit_##class_name(RUNTIME_CLASS(class_name), (wSchema)); \
    [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& pOb) \
    {                                                                    \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name))); \
        return ar;                                                       \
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

class AFX_API CInvalidArgException : public CException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    using CException::CException;
};

[[noreturn]] AFX_API void AfxThrowInvalidArgException();

// The checks of a caller's arguments that a host's debug build makes: an
// index past the end of a collection, a position that is null, a time
// outside the C run-time's range. Built with _DEBUG, a failed check writes
// "file(line): check failed: expression" to the debugger's output, fails as
// an ASSERT does (the host's hook, else the box: AfxAssertFailedLine,
// afxdiag.h), and then, unless the answer was Abort or the hook threw,
// throws CInvalidArgException; either way before the call changes
// anything. Built without _DEBUG, it is compiled away and the expression is
// not evaluated (each call says what it then does).
#ifdef _DEBUG
#define AFX_DEBUG_CHECK(f) ((f) ? static_cast<void>(0) : AfxDebugCheckFailed(__FILE__, __LINE__, #f))
#else
#define AFX_DEBUG_CHECK(f) static_cast<void>(0)
#endif

[[noreturn]] AFX_API void AfxDebugCheckFailed(const char* pszFile, int nLine, const char* pszCheck);

#include "afxdiag.h"

#pragma pop_macro("new")
