// Path words: the short programs of 16-bit words in which path figures keep their
// outlines, and the recorders that collect them while an outline is built.
#pragma once

#include <cstdint>
#include <vector>

enum PathCommand
{
    GPATH_BEGIN = 0,       // start a new, empty recording (not stored)
    GPATH_START = 1,       // start a sub-figure
    GPATH_CLOSE = 2,       // close the current sub-figure
    GPATH_END = 9,         // discard the recording (not stored)
    GPATH_SETPOS = 10,     // x, y: append a pending point
    GPATH_LINES = 11,      // pending points as connected lines
    GPATH_POLYGON = 12,    // pending points as a closed polygon
    GPATH_CURVE = 13,      // pending points as a cardinal curve
    GPATH_CURVECLOSE = 14, // pending points as a closed cardinal curve
    GPATH_RECTANGLE = 20,  // x, y, width, height
    GPATH_ELLIPSE = 21,    // x, y, width, height
    GPATH_ARC = 30,        // x, y, width, height, start angle, sweep angle (degrees)
    GPATH_PIE = 31,        // as GPATH_ARC
};

// Argument words stored after a command's code; -1 for a code that is not a command
// (BEGIN and END count as commands with none, though they are never stored).
int PathCommandArgCount(int code);

// One recording buffer. The array always holds 20 words more than the capacity, so
// a command of up to 7 words fits whenever the count is below the capacity.
class CPathRecorder
{
public:
    static constexpr int kGrowth = 100;
    static constexpr int kSpare = 20;

    // Appends one command, each value cut to 16 bits; 1 when taken, 0 for an unknown
    // code or when memory runs out. BEGIN, or any command while no recording exists,
    // starts an empty recording and stores nothing; END frees it.
    int Record(int code, int a1 = 0, int a2 = 0, int a3 = 0, int a4 = 0, int a5 = 0, int a6 = 0);

    // Replaces the recording by a copy of count words (for editing a figure's outline).
    bool Replace(const int16_t* words, int count);
    void Free();

    int GetWordCount() const { return m_pathWordCount; }
    int GetCapacity() const { return m_pathCapacity; }
    // Null when no recording exists.
    const int16_t* GetWords() const { return m_pathCapacity > 0 ? m_pathWords.data() : nullptr; }
    int GetAllocatedWords() const { return static_cast<int>(m_pathWords.size()); }

private:
    std::vector<int16_t> m_pathWords;
    int m_pathWordCount = 0;
    int m_pathCapacity = 0;
};

// The figure path recorder, which new path figures take their words from.
CPathRecorder& GetFigurePathRecorder();
// The preview's buffer of the shape dialog: its own, so that painting a preview never
// disturbs a figure being recorded.
CPathRecorder& GetPreviewPathRecorder();

int RecordPathCommand(int code, int a1 = 0, int a2 = 0, int a3 = 0, int a4 = 0, int a5 = 0, int a6 = 0);
int GetPathWordCount();
int BuildPreviewPath(int code, int a1 = 0, int a2 = 0, int a3 = 0, int a4 = 0, int a5 = 0, int a6 = 0);
