// The fixed names and texts of the update this package carries.
#pragma once

inline constexpr char kProductName[] = "Vextrumﾌﾟﾛ";
inline constexpr char kMainProgramFile[] = "Vextrum.exe";
inline constexpr char kDefaultFolder32[] = "C:\\Program Files\\Korvanet\\Vextrum4";
inline constexpr char kDefaultFolder64[] = "C:\\Program Files (x86)\\Korvanet\\Vextrum4";
inline constexpr char kCleanupProgram[] = "Dunmarrow.exe";
inline constexpr char kSetupListName[] = "SETUP.LST";
// The main program's board window: while it exists the program runs.
inline constexpr char kMainWindowClass[] = "VextrumAnnClass";
// The sticky-note program's frame window.
inline constexpr char kStickyNoteClass[] = "Voduvirura";
