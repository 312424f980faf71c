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
//     <Object> <get|put|method> <dispid>[@<n>] <action> [value]
// "@<n>" limits a line to the n-th call of that member on that object.
// <Object> names an object (one instance per name) or a kind of slide shape:
// a shape answers the lines of its own name ("Line2") first, then of its
// kind ("Line", "Rectangle", "Picture", "Existing"), then of "Shape".
// Actions:
//     object <Name>   the object called Name
//     null            a VT_DISPATCH holding no object
//     empty           VT_EMPTY
//     int <n>         VT_I4          float <f>   VT_R4
//     string <text>   VT_BSTR, the rest of the line
//     ok              success, no result
//     raise <hex>     DISP_E_EXCEPTION with that scode
//     fail <hex>      the call fails with that HRESULT
//     quit            the server process ends inside the call
// Actions of the editing window's slide (see @shapes):
//     addline         (Shapes) a new line shape "Line<n>" on top of the slide
//     range           (Shapes) the shape at the 1-based index argument; an
//                     index off the slide raises
//     zorder          (shape) its 1-based position on the slide
//     delete          (shape) takes it off the slide; raises when it is off
//     prop            (shape) get or put a float property kept per shape
//     paste           (View) a new shape "Picture<n>" on top of the slide when
//                     the clipboard holds anything; raises when it is empty
//     tool            (command-bar control Execute, or ExecuteMso with
//                     "ShapeRectangle") switches the pane to the rectangle tool
//
// Directive lines:
//     @plain                          the Application object has no IDispatch
//     @frame <class> <x> <y> <w> <h> [hidden|minimised]
//                                     a top-level window of that class at that
//                                     screen rectangle, visible unless told;
//                                     it must leave the screen's bottom-right
//                                     pixel free, where the pointer is parked
//     @pane <x> <y> <w> <h> [hidden]  a "paneClassDC" child of the frame at
//                                     that client rectangle
//     @slide <ox> <oy> <kx> <ky>      the pane shows the slide's origin at
//                                     client pixel ox,oy with kx,ky points per
//                                     pixel; default 0 0 1 1
//     @draw now|never|late <ms>       when the pane adds the rectangle that a
//                                     drag with the rectangle tool draws
//     @shapes <n>                     the slide starts with n shapes
//                                     "Existing1".."Existing<n>"
//
// Every call is logged as one line: "<Object> <kind> <dispid>" followed by its
// arguments in call order ("i4:3", "i2:2", "r4:5.5", "bstr:text", "missing",
// "vt<n>"); a member without a script line gets " unscripted" and fails with
// DISP_E_MEMBERNOTFOUND; a put without the DISPID_PROPERTYPUT named argument
// gets " noputid" and fails. The pane logs the mouse messages it gets as
// "Pane down|move|up <wParam> <x>,<y>" (client coordinates, signed) and each
// rectangle it adds as "Pane adds <name>". With @shapes the server's last log
// line is "Slide shapes:" followed by the names left on the slide.
#pragma once

#define FAKE_PPT_CLSID_TEXT "{6C1F3A52-7E0B-4D2F-9A61-2B7C5E0D9F13}"
#define FAKE_PPT_PROGID "PowerPoint.Application"
