// Owner of everything one board shows on its pages: one page collection per
// kind of content, the questions that span the kinds, and the board's zoom and
// scroll arithmetic.
#pragma once

#include "CanvasFigurePage.h"
#include "CanvasImagePage.h"
#include "CanvasInfoPage.h"
#include "InkStrokePage.h"
#include "ViewState.h"

#include <windows.h>

#include <cstddef>
#include <vector>

class CPageDataManager
{
public:
    // The four collections start empty, without lists.
    CPageDataManager();
    virtual ~CPageDataManager();
    CPageDataManager(const CPageDataManager&) = delete;
    CPageDataManager& operator=(const CPageDataManager&) = delete;

    // Empties the picture cache and drops every ink stroke, picture and figure:
    // each of those collections starts again with one empty list. Canvas
    // settings are reset on their own.
    void ClearAll();

    // kind 0: no ink, picture or figure; 1 no ink; 2 no picture; 3 no figure;
    // any other kind: false.
    bool IsPageEmpty(int page, int kind) const;
    bool IsPageBlank(int page) const;
    // No page holds content and the board has exactly one page.
    bool IsBoardEmpty() const;
    // The same of the whiteboard's pages whichever board is shown: while the
    // board shows page 0 (a transparent sheet), its page is not one of them,
    // and the whiteboard's only page is asked of its work file.
    bool IsWhiteboardEmpty() const;
    // Selected objects of the page over ink, figures and pictures.
    int GetSelectedCount(int page) const;
    // The tag of the page's selection: the selected object's on the highest z
    // level (figures before pictures before ink), TagSeveralSelected for
    // several objects without one, 0 for none. With several set, two or more
    // selected objects answer TagSeveralSelected at once.
    int GetSelectionKind(int page, int several) const;
    // The first selected picture, figure or stroke of the page is locked.
    bool IsSelectionLocked(int page) const;
    // Whether any collection changed since the last save.
    bool IsModified() const;
    void ResetModified();
    // Some object of the page is marked changed, or its canvas settings differ
    // from their saved copy.
    bool IsPageChanged(int page) const;
    // flag goes to every object's changed mark; for the canvas settings 0 takes a
    // new saved copy and 1 leaves them.
    void SetPageChanged(int page, int flag);
    // Union of the bounds of every kind on the page; false, rect untouched, when
    // the page holds nothing.
    bool GetPageBounds(int page, RECT& rect) const;
    // The same grown by what the objects draw beyond their lines: each
    // stroke by its pen and each figure by its line width, so that a picture
    // of this box holds every object whole. False when the page holds nothing.
    bool GetPageBoundsWithPens(int page, RECT& rect) const;
    // Clears the selection of every object of the page without drawing.
    void DeselectAll(int page);
    // Widens the four values (start them at 32767 / -32768) by the page's
    // (selected) ink, figures and pictures; true when any kind had extents
    // (StickyNotes.cpp).
    bool GetPageExtents(int page, int& left, int& top, int& right, int& bottom, int selectedOnly, int layerOption,
                        int levelOption);
    // Sticky-note members (strokes, figures, pictures) with sticky-note id
    // id (StickyNotes.cpp); 0 while SelectMode is 0. op 1: the next free id.
    // Other ops answer how many objects they took: 2 select, 3 deselect,
    // 4 deselect every member of any note, 5 bring back, 6 remove, 7 reset
    // the strokes' transform; 10 / 11 the first stroke's origin x / y.
    int StickyMembersOp(int page, int op, int id);
    // Maps every selected object of the page from oldRect onto newRect (board
    // pixels) in a SelectionMoveMode (SelectionMove.cpp).
    void MoveSelection(int page, const RECT& oldRect, const RECT& newRect, int mode);

    // Zoom clamped to 100..1000. At 100 the scroll position becomes (x, y);
    // otherwise (x, y) is a stored offset from the old scroll position (made
    // relative to the board centre with centred 1) and the new scroll position is
    // that point at the new zoom. page is not used.
    void SetZoom(int page, int x, int y, int zoom, int centred);
    // Sets the scroll position ((scroll - (x, y)) with relative) and marks every
    // object of the page changed, so its next save keeps the position. The
    // caller redraws.
    void ScrollTo(int page, int x, int y, int relative);
    // Back to 100 % with the same board point in the middle of the view.
    void ResetZoom();

    // Drawing. Objects go level by level of the z values the page holds,
    // lowest first: background pictures of every level, then per level
    // pictures, figures, the page's ink and the temporary ink. smooth allows
    // anti-aliased ink in this pass; whiteMask and opaque go to the ink.
    void DrawPageObjects(int page, HDC dc, int smooth, int whiteMask, int opaque);
    // Pictures, figures and only the locked ink; no temporary ink.
    void DrawPageWithoutTempInk(int page, HDC dc);
    // Only the selected strokes, level by level.
    void DrawSelectedInk(int page, HDC dc);
    // As DrawPageObjects(page, dc, 1, 0, 0), but only the objects whose
    // drawing may reach area (board pixels, as the objects' boxes): a part of
    // the page drawn again costs what lies there, not the whole page.
    void DrawPageObjectsMeeting(int page, HDC dc, const RECT& area);
    // As DrawPageObjects(page, dc, 1, 0, 0), but only the levels (z) from
    // fromLevel up, without background pictures: objects put above all the
    // others drawn over a picture of the page as it was before them.
    void DrawPageObjectsFromLevel(int page, HDC dc, int fromLevel);
    // As DrawPageObjects(page, dc, 1, 0, 0), one part at a time: the objects
    // from part.first on in drawing order, at least one, until the
    // performance counter passes part.until. Drawn one after another into the
    // same DC, the parts make the same pixels as the page drawn at once, and
    // the caller's thread handles its messages in between. part.next and
    // part.whole tell where the next part starts and whether the page is done.
    // digest keys each object (its kind and address); part.drawnKey is
    // the digest of the objects before first as the last part left them, and
    // comes back as that of the objects before next. When the objects before
    // first are no longer those (something was changed or put among them),
    // nothing is drawn and part.changed is set: the picture starts over. An
    // object added after them joins the drawing where it stands.
    enum DrawnKind
    {
        DrawnStroke,
        DrawnFigure,
        DrawnPicture,
        DrawnInkLevel // a level of a slide show's ink list, drawn at once
    };
    typedef unsigned long long ObjectDigest(int kind, const void* object);
    struct DrawPart
    {
        int first;
        LONGLONG until;
        ObjectDigest* digest; // the one given to DrawPageObjectsPart
        unsigned long long drawnKey;
        int next;
        bool whole;
        bool changed;
    };
    void DrawPageObjectsPart(int page, HDC dc, DrawPart& part, ObjectDigest& digest);
    // A box (board pixels) holding every pixel one object of a page drawing
    // (a DrawnKind) draws, as DrawPageObjectsMeeting reckons it; false when
    // it is not told by a box (a background picture, which is drawn whatever
    // the area, or a slide show's ink level). An empty box (left > right)
    // draws nothing.
    static bool GetObjectDrawBox(int kind, const void* object, RECT& box);
    // A box (board pixels) holding every pixel the page's selected objects
    // draw, grown by what pens, arrow heads and turns may add; false when
    // nothing is selected.
    bool GetSelectedDrawBox(int page, RECT& box);
    // Which objects of a walk in drawing order are drawn (a DrawnKind each).
    struct ObjectFilter
    {
        virtual bool Take(int kind, const void* object) = 0;

    protected:
        ~ObjectFilter() = default;
    };
    // Only the selected objects, each as DrawPageObjects(page, dc, 1, 0, 0)
    // draws it and in its order.
    void DrawSelectedObjects(int page, HDC dc);
    // True when the page drawn without its selected objects and then
    // DrawSelectedObjects over it is the page as DrawPageObjects draws it:
    // no object drawn after a selected one may reach where that one draws,
    // every object the walk meets is told by a box, and no figure draws
    // other objects with it (a sticky note draws its ink).
    bool IsSelectionDrawnOnTop(int page);
    // Background and page in the back buffer, then the board area copied to dc.
    void RenderPageToDC(int page, HDC dc);
    // Rebuilds the board picture and copies it to the annotation window. With
    // twoPass the back buffer keeps the page without its selection and the
    // second buffer gets the selected objects over it.
    void RedrawBoard(int page, int twoPass, int withMarks);
    // The second buffer from the back buffer and the whole page, to the window
    // (and into the third copy with copyToThird 1).
    void RedrawBoardArea(int page, int paintBackground, int copyToThird);
    // Selection handles, then the figures' marks and the pictures' frames.
    void DrawSelection(int page, HDC dc, int pictureOption);
    // The selection marks the board shows for one object or a group.
    void DrawSelectionMarks(int page, HDC dc);

    // which 0: the highest z value of the page's objects (0 when it holds
    // none), remembering the lowest; which 1: that remembered lowest value
    // (999999 when none). New objects go on top, at the highest + 1.
    int GetZRange(int page, int which);
    // While one page takes in many objects at a time (a page read, a paste),
    // each goes on top of the one before: the page's z range is walked for
    // once and then followed through the objects the reader notes, instead
    // of walked for anew per object. A z change by any other way (a change
    // of order, an object's z set) makes the next answer walk again.
    void FollowTopZ(int page);
    void NoteAddedZ(int page, int z);
    void StopFollowingTopZ();
    // The z value of the n-th object of a kind: 1 figure, 2 picture, 3 stroke.
    void SetObjectZOrder(int page, int n, int z, int kind);
    // code 1 brings the selected objects to the front, 2 sends them to the
    // back (one undo step each), 3 numbers every object 1, 2, 3 ... in z
    // order without undo (ObjectOrder.cpp).
    void ChangeZOrder(int page, int code);
    // mode 1: whether the selection is locked; mode 0: value into the lock of
    // the selection (index < 0) or of the index-th object of each kind;
    // mode 2: value into every object's lock.
    bool LockObjects(int page, int mode, int index, int value);

    // Object groups (ObjectGroups.cpp); nothing while grouping is off.
    // code 4 select group value, 5 group (value 1) or ungroup (0) the
    // selection with an undo step, 9 fresh numbers for the selection's
    // groups, 11 count group value and ungroup a lone member, 12 distinct
    // groups of the selection, 14 select every member of the groups the
    // selection touches, 16 distinct groups plus ungrouped selected objects.
    int SelectByType(int page, int code, int value);
    int NextGroupNumber(int page);
    // apply 0 at pen-up remembers time, point and pen; apply 1 gives the
    // page's newest stroke its group: the latest one when written soon, near
    // and with the same pen, else a new one.
    void AutoGroupStroke(int page, int apply, int x, int y);
    // Every object's group number (strokes, figures, pictures) into the undo
    // entry being written (after 0 before the change, 1 after it); the
    // number of slots.
    int SaveGroupState(int page, int after);
    // The saved numbers of the entry being undone or redone back into the
    // objects; the number written.
    int ApplySavedObjectStates(int page, int after, int count);

    // Page files (PageFile.cpp). Writes the page to fileName, or to its own
    // work ".DAT" when fileName is empty; only a changed page unless force.
    // True when written; the page's changed marks are cleared only then.
    // A write that fails goes to the error log with its cause, and the user is
    // told in plain words that the page was not saved and why.
    bool SaveSelectionPage(int page, const char* fileName, int force);
    // True when the last SaveSelectionPage had to write and could not; the
    // system's error then (0 when it named none).
    bool LastSaveFailed() const { return m_bLastSaveFailed; }
    DWORD GetLastSaveError() const { return m_dwLastSaveError; }
    // Saves a changed page before the board leaves it: false when the write
    // failed, and the board must then stay on the page, which holds the only
    // copy of its ink.
    bool SaveBeforeLeaving(int page);
    // While off, a failed page write is only logged: the caller tells the
    // user (a document save names the document). The previous setting.
    bool SetTellSaveFailure(bool tell);
    // fromClipboard 0: the board's content becomes the page read from fileName
    // (or the page's work file); 1: the records of blob are added to the page
    // as selected objects. True when read.
    bool LoadSelectionPage(int page, const char* fileName, const void* blob, size_t blobSize, int fromClipboard,
                           int deselectAfter);
    // The page's selected objects as records with their payloads (no page
    // header, no end mark); groupOffset is added to every non-zero group.
    // The number of records written (SelectionRecords.cpp).
    int WriteSelectionRecords(int page, CFile& out, int groupOffset);
    // compress 1: the ".CMP" beside a ".DAT"; 0: the ".DAT" beside a ".CMP",
    // which is deleted once converted. True when the output was written whole.
    bool CompressExtensionData(const char* path, int compress);
    // Every work page file (or every one of folder) of the source form.
    // True when each converted.
    bool CompressExtensionAllData(int compress);
    bool CompressExtensionAllData(const char* folder, int compress);
    // The highest page number among the work ".DAT" files, at least 1.
    int GetMaxPageFromFile();

    // Document files (DocumentFile.cpp). A document from the work folder's (or
    // folder's) compact page files; false, with no file left, on failure.
    bool CombineFile(const char* fileName);
    bool CombineFile(const char* fileName, const char* folder);
    // Splits a document into compact work files; the highest page written (at
    // least 1), or 0 when the file is missing, empty, not a document or damaged.
    int ExtensionFile(const char* fileName);

    CInkStrokePage* m_pInk;
    CCanvasImagePage* m_pImages;
    CCanvasFigurePage* m_pFigures;
    CCanvasInfoPage* m_pCanvas;

private:
    // inkMode 0: all ink and the temporary ink; 1: locked ink only; 2: only
    // the selected ink and nothing else.
    // With area, objects whose drawing cannot reach it are left out.
    // With part, only that part of the drawing order is drawn.
    // With filter, only the objects it takes are drawn; it sees every object
    // the walk meets, in drawing order. With fromLevel, only the levels from
    // it up and no background picture.
    void DrawLevels(int page, HDC dc, int inkMode, int whiteMask, int opaque, const RECT* area = nullptr,
                    DrawPart* part = nullptr, ObjectFilter* filter = nullptr, const int* fromLevel = nullptr);
    // The distinct z values within [low, high] of the page's ink, pictures and
    // figures (and of tempInk when given), ascending: the only levels a
    // level-by-level walk has anything at, however far apart they lie.
    std::vector<int> GetPresentLevels(int page, CInkStrokeList* tempInk, int low, int high) const;

    int m_nLowestZ;
    bool m_bLastSaveFailed = false;
    DWORD m_dwLastSaveError = 0;
    bool m_bTellSaveFailure = true;
    struct FollowedZRange
    {
        int page = -1; // -1: none is followed
        bool known = false;
        int high = 0;
        int low = 999999;
    };
    FollowedZRange m_followedZ;
};

// The main board's pages (what commands, tools and files use), the slide-show
// board's pages, and the temporary ink; made and deleted with the board window.
extern CPageDataManager* gpPageDataManager;
extern CPageDataManager* gpSlidePageDataManager;
extern CInkStrokePage* gpTempInkPage;
