// Shape templates: the small text files of the gallery's shape folder, each
// describing one figure by its kind, a drawing option for the figure tool and
// a path program of path commands with six values a line. The store holds the
// parsed templates of the folder being shown, numbered in listing order.
#pragma once

#include <windows.h>

#include <vector>

// The line buffer of the reader: longer lines are cut and go on as the next.
const int SHAPE_TEMPLATE_LINE_SIZE = 2000;

struct ShapeTemplateCommand
{
    int templateNumber;
    int code; // a PathCommand code
    int values[6];
};

struct ShapeTemplateStore
{
    int count = 0;                              // path commands held
    std::vector<int> kinds;                     // by template number
    std::vector<int> options;                   // by template number, 0 to 4
    std::vector<ShapeTemplateCommand> commands; // in the order read
};

// The one store of the program.
const ShapeTemplateStore& GetShapeTemplateStore();

// Parses one template file and appends what it yields under the number. True
// when at least one command was stored; a file that cannot be opened or holds
// no command adds nothing. Numbers go up with the listing: a number below or
// equal to one already stored is refused, so that each template's commands
// stay together.
bool LoadShapeTemplateFile(const char* path, int templateNumber);
void ClearShapeTemplates();
// The template's commands into the figure path recorder, on a fresh recording.
// A number without commands records nothing.
void ReplayShapeTemplate(int templateNumber);
// Sets the figure tool's drawing option to the template's and answers its
// kind; 0, nothing changed, for a number outside the store.
int SelectShapeTemplate(int templateNumber);
// The template as a preview cell of width x height at (x, y) of the target;
// nothing for a number outside the store.
void DrawShapeTemplatePreview(HDC targetDC, int templateNumber, int x, int y, int width, int height, int selected);

// The kind of a file's lines (0x38FF when none names one) and its option.
int FindShapeTemplateKind(const std::vector<const char*>& lines);
int FindShapeTemplateOption(const std::vector<const char*>& lines);
// A command line: true with the code and the six values when one of the
// command keywords, not at the line's start, is followed by six values.
bool ParseShapeTemplateCommand(const char* line, int& code, int values[6]);
// The first place of the keyword in the code page 932 text, by characters
// (a trail byte never starts a match); -1 when none.
int FindMultiByteText(const char* text, const char* keyword);
