/* A program of its own that watches its windows' control ids while another
 * process works beside it: it makes a dialog of 24 edit controls again and
 * again, shown, and checks each control's id against the one it was made
 * with, until the event named by its first argument is set. The event named
 * by its second argument is set once its first dialog has been checked.
 * It prints one line, "dialogs N changed M", then a line for each control
 * found with another id (the first ten), and ends with exit code 0; 2 when
 * its arguments or its dialog could not be had.
 *
 * Wine's windows are named by handles whose low 16 bits pick a slot in a
 * table that every process shares, so a write through a stale or garbage
 * handle in one process lands on whatever window holds that slot now, in
 * any process: this program is the bystander that shows it. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

enum { kControls = 24, kFirstId = 1000 };

/* The dialog template, built in memory: a DLGTEMPLATE and its three empty
 * arrays (menu, class, title), then each item DWORD-aligned with its class
 * given by atom (0x0081, an edit control). */
static union {
    DWORD align;
    BYTE bytes[4096];
} g_template;

static size_t Align4(size_t n)
{
    return (n + 3) & ~(size_t)3;
}

static const DLGTEMPLATE* BuildTemplate(void)
{
    DLGTEMPLATE* dlg = (DLGTEMPLATE*)g_template.bytes;
    WORD* w;
    size_t at;
    int i;
    dlg->style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
    dlg->cdit = kControls;
    dlg->x = 10;
    dlg->y = 10;
    dlg->cx = 200;
    dlg->cy = 8 + kControls * 10;
    w = (WORD*)(dlg + 1);
    w[0] = 0; /* no menu */
    w[1] = 0; /* the system's dialog class */
    w[2] = 0; /* no title */
    at = Align4(sizeof *dlg + 3 * sizeof(WORD));
    for (i = 0; i < kControls; ++i) {
        DLGITEMTEMPLATE* item = (DLGITEMTEMPLATE*)(g_template.bytes + at);
        item->style = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
        item->x = 4;
        item->y = (short)(4 + i * 10);
        item->cx = 190;
        item->cy = 9;
        item->id = (WORD)(kFirstId + i);
        w = (WORD*)(item + 1);
        w[0] = 0xFFFF;
        w[1] = 0x0081; /* edit */
        w[2] = 0;      /* no text */
        w[3] = 0;      /* no creation data */
        at = Align4(at + sizeof *item + 4 * sizeof(WORD));
    }
    return dlg;
}

static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)hDlg;
    (void)wParam;
    (void)lParam;
    return message == WM_INITDIALOG;
}

static void PumpMessages(void)
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

int main(int argc, char** argv)
{
    const DLGTEMPLATE* dlg = BuildTemplate();
    HANDLE hStop, hReady;
    long nDialogs = 0, nChanged = 0;
    int nReported = 0;
    char report[10][96];
    int i;
    if (argc != 3)
        return 2;
    hStop = OpenEventA(SYNCHRONIZE, FALSE, argv[1]);
    hReady = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    if (hStop == NULL || hReady == NULL)
        return 2;
    do {
        HWND hDlg = CreateDialogIndirectParamA(GetModuleHandleA(NULL), dlg, NULL, DialogProc, 0);
        HWND hChild;
        int bChanged = 0;
        if (hDlg == NULL)
            return 2;
        /* Shown and given time: the writer beside picks visible windows. */
        for (i = 0; i < 3; ++i) {
            PumpMessages();
            Sleep(2);
        }
        for (hChild = GetWindow(hDlg, GW_CHILD), i = 0; hChild != NULL;
             hChild = GetWindow(hChild, GW_HWNDNEXT), ++i) {
            const LONG_PTR id = GetWindowLongPtrA(hChild, GWLP_ID);
            if (id == kFirstId + i)
                continue;
            bChanged = 1;
            if (nReported < 10)
                snprintf(report[nReported++], sizeof report[0], "dialog %ld control %d: id 0x%lX, made as 0x%X",
                         nDialogs, i, (unsigned long)id, kFirstId + i);
        }
        DestroyWindow(hDlg);
        ++nDialogs;
        nChanged += bChanged;
        if (nDialogs == 1)
            SetEvent(hReady);
    } while (WaitForSingleObject(hStop, 0) == WAIT_TIMEOUT);
    printf("dialogs %ld changed %ld\n", nDialogs, nChanged);
    for (i = 0; i < nReported; ++i)
        printf("%s\n", report[i]);
    fflush(stdout);
    CloseHandle(hStop);
    CloseHandle(hReady);
    return 0;
}
