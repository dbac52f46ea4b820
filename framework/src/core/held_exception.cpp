// The one exception per thread that the framework holds while Windows' own
// frames lie between the code that threw it and the host.
#include "afxcore.h"

#include "framework/src/framework_internal.h"

#include <utility>

namespace {

thread_local std::exception_ptr t_pHeld;

// A second exception is not thrown later, where it would be stale, nor
// dropped with its object: a framework exception is thrown by pointer,
// and its catcher must Delete() it.
void Dispose(std::exception_ptr pException) noexcept
{
    try {
        std::rethrow_exception(pException);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
        // Any other exception object goes with the last exception_ptr.
    }
}

}  // namespace

void afx_internal::HoldException(std::exception_ptr pException)
{
    if (t_pHeld) {
        Dispose(pException);
        return;
    }
    t_pHeld = pException;
    // The run that would go on without the host knowing ends now: the
    // innermost modal dialog, or the message loop, which a message that
    // another thread sent would leave waiting for the next posted one.
    EndModalRun();
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
}

bool afx_internal::IsExceptionHeld()
{
    return static_cast<bool>(t_pHeld);
}

void afx_internal::ThrowHeldException()
{
    if (t_pHeld)
        std::rethrow_exception(std::exchange(t_pHeld, nullptr));
}
