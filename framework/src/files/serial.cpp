// The registration of serializable classes: each module's AFX_CLASSINIT
// objects add their classes as the module starts and take them away as it
// ends, and an archive looks them up by name or by class.
#include "afxcore.h"

#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "framework/src/files/serial.h"

namespace {

// The classes of every module that registered them, for as long as the
// module is loaded. Never destroyed: a module unloaded at the process's end
// may still unregister after the framework's own statics are gone.
struct Registered {
    const CRuntimeClass* pClass;
    UINT nSchema;
    const AFX_CLASSINIT* pInit;
};

struct Registry {
    std::mutex lock;
    std::vector<Registered> classes;
};

Registry& TheRegistry()
{
    static Registry* s_pRegistry = new Registry;
    return *s_pRegistry;
}

// The first registered class that matches.
template <typename Match>
bool Find(Match match, afx_internal::SerialClass& found)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    for (const Registered& r : registry.classes)
        if (match(r)) {
            found = {r.pClass, r.nSchema};
            return true;
        }
    return false;
}

}  // namespace

bool afx_internal::FindSerialClass(const char* pszName, SerialClass& found)
{
    return Find([pszName](const Registered& r) { return std::strcmp(r.pClass->m_lpszClassName, pszName) == 0; },
                found);
}

bool afx_internal::FindSerialClass(const CRuntimeClass* pClass, SerialClass& found)
{
    return Find([pClass](const Registered& r) { return r.pClass == pClass; }, found);
}

AFX_CLASSINIT::AFX_CLASSINIT(const CRuntimeClass* pClass, UINT nSchema) : m_pClass(pClass)
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    try {
        registry.classes.push_back({pClass, nSchema, this});
    } catch (const std::bad_alloc&) {
        // At a module's start nothing can take an exception: the class
        // stays unregistered, and archives refuse it (badClass).
    }
}

AFX_CLASSINIT::~AFX_CLASSINIT()
{
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    for (auto it = registry.classes.begin(); it != registry.classes.end(); ++it)
        if (it->pInit == this) {
            registry.classes.erase(it);
            break;
        }
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsSerializable() const
{
    afx_internal::SerialClass found;
    return afx_internal::FindSerialClass(GetRuntimeClass(), found);
}
