// The registration of serializable classes (afxcore.h's AFX_CLASSINIT),
// by which an archive finds a class by the name it was stored under, and
// the schema it is stored with.
#pragma once

#include "afxcore.h"

namespace afx_internal {

struct SerialClass {
    const CRuntimeClass* pClass;
    UINT nSchema;
};

// The registered class of that name, or of that run-time class; false
// when none is registered (its module is not loaded, or never declared
// it DECLARE_SERIAL).
bool FindSerialClass(const char* pszName, SerialClass& found);
bool FindSerialClass(const CRuntimeClass* pClass, SerialClass& found);

}  // namespace afx_internal
