#pragma once
// Result codes and message-box styles with the values the Windows program used, so that
// dialog results and answers compare as they did there.

enum DialogResult {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};
// A dialog that could not be shown returns 0 or -1.

enum MessageBoxStyle : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
    // The other Windows names of the same icons.
    MB_ICONSTOP = MB_ICONERROR,
    MB_ICONEXCLAMATION = MB_ICONWARNING,
    MB_ICONASTERISK = MB_ICONINFORMATION,
};
