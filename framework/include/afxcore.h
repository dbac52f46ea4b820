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
// of its code and data in a process, whichever module uses it.
#pragma once

#include <windows.h>

#ifdef QV_FRAMEWORK_BUILD
#define AFX_API __declspec(dllexport)
#else
#define AFX_API __declspec(dllimport)
#endif

class CObject;
class CArchive;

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
// "file(line): check failed: expression" to the debugger's output and
// throws CInvalidArgException; built without, it is compiled away and the
// expression is not evaluated (each call says what it then does).
#ifdef _DEBUG
#define AFX_DEBUG_CHECK(f) ((f) ? static_cast<void>(0) : AfxDebugCheckFailed(__FILE__, __LINE__, #f))
#else
#define AFX_DEBUG_CHECK(f) static_cast<void>(0)
#endif

[[noreturn]] AFX_API void AfxDebugCheckFailed(const char* pszFile, int nLine, const char* pszCheck);
