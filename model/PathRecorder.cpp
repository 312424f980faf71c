#include "PathRecorder.h"

#include <new>

int PathCommandArgCount(int code)
{
    switch (code)
    {
    case GPATH_BEGIN:
    case GPATH_END:
    case GPATH_START:
    case GPATH_CLOSE:
    case GPATH_LINES:
    case GPATH_POLYGON:
    case GPATH_CURVE:
    case GPATH_CURVECLOSE:
        return 0;
    case GPATH_SETPOS:
        return 2;
    case GPATH_RECTANGLE:
    case GPATH_ELLIPSE:
        return 4;
    case GPATH_ARC:
    case GPATH_PIE:
        return 6;
    default:
        return -1;
    }
}

void CPathRecorder::Free()
{
    std::vector<int16_t>().swap(m_pathWords);
    m_pathWordCount = 0;
    m_pathCapacity = 0;
}

int CPathRecorder::Record(int code, int a1, int a2, int a3, int a4, int a5, int a6)
{
    if (code == GPATH_END)
    {
        Free();
        return 1;
    }
    if (code == GPATH_BEGIN || m_pathCapacity == 0)
    {
        Free();
        try
        {
            m_pathWords.assign(kGrowth + kSpare, 0);
        }
        catch (const std::bad_alloc&)
        {
            return 0;
        }
        m_pathCapacity = kGrowth;
        return 1;
    }
    const int args = PathCommandArgCount(code);
    if (args < 0)
        return 0;
    if (m_pathWordCount >= m_pathCapacity)
    {
        try
        {
            m_pathWords.resize(static_cast<size_t>(m_pathCapacity) + kGrowth + kSpare, 0);
        }
        catch (const std::bad_alloc&)
        {
            return 0;
        }
        m_pathCapacity += kGrowth;
    }
    const int values[6] = {a1, a2, a3, a4, a5, a6};
    m_pathWords[m_pathWordCount] = static_cast<int16_t>(code);
    for (int i = 0; i < args; ++i)
        m_pathWords[m_pathWordCount + 1 + i] = static_cast<int16_t>(values[i]);
    m_pathWordCount += 1 + args;
    return 1;
}

bool CPathRecorder::Replace(const int16_t* words, int count)
{
    if (count < 0 || (count > 0 && !words))
        return false;
    try
    {
        // The capacity follows the copy, so the next command grows the array before
        // it writes past the copied words.
        const int capacity = count > 0 ? count : 1;
        std::vector<int16_t> copy(static_cast<size_t>(capacity) + kSpare, 0);
        for (int i = 0; i < count; ++i)
            copy[i] = words[i];
        m_pathWords.swap(copy);
        m_pathWordCount = count;
        m_pathCapacity = capacity;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

CPathRecorder& GetFigurePathRecorder()
{
    static CPathRecorder recorder;
    return recorder;
}

CPathRecorder& GetPreviewPathRecorder()
{
    static CPathRecorder recorder;
    return recorder;
}

int RecordPathCommand(int code, int a1, int a2, int a3, int a4, int a5, int a6)
{
    return GetFigurePathRecorder().Record(code, a1, a2, a3, a4, a5, a6);
}

int GetPathWordCount()
{
    return GetFigurePathRecorder().GetWordCount();
}

int BuildPreviewPath(int code, int a1, int a2, int a3, int a4, int a5, int a6)
{
    return GetPreviewPathRecorder().Record(code, a1, a2, a3, a4, a5, a6);
}
