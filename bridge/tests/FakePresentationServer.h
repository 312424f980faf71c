// What the tests and the fake presentation server share.
//
// The server is started as
//     FakePresentationServer.exe <script file> <log file> <ready event name>
// It registers its "Application" object in the running object table under the
// class id that "PowerPoint.Application" maps to (the test registers that),
// sets the ready event and serves until its main thread gets WM_QUIT.
//
// Script lines (code page 932 text, '#' starts a comment, the last matching
// line wins, so a test overrides a base script by appending):
//     <Object> <get|put|method> <dispid> <action> [value]
// Actions:
//     object <Name>   the object called Name (one instance per name)
//     null            a VT_DISPATCH holding no object
//     empty           VT_EMPTY
//     int <n>         VT_I4          float <f>   VT_R4
//     string <text>   VT_BSTR, the rest of the line
//     ok              success, no result
//     raise <hex>     DISP_E_EXCEPTION with that scode
//     fail <hex>      the call fails with that HRESULT
//     quit            the server process ends inside the call
// A line "@plain" registers an object without IDispatch instead.
//
// Every call is logged as one line: "<Object> <kind> <dispid>" followed by its
// arguments in call order ("i4:3", "i2:2", "r4:5.5", "bstr:text", "missing",
// "vt<n>"); a member without a script line gets " unscripted" and fails with
// DISP_E_MEMBERNOTFOUND; a put without the DISPID_PROPERTYPUT named argument
// gets " noputid" and fails.
#pragma once

#define FAKE_PPT_CLSID_TEXT "{6C1F3A52-7E0B-4D2F-9A61-2B7C5E0D9F13}"
#define FAKE_PPT_PROGID "PowerPoint.Application"
