#include "PicturePickers.h"

namespace {

PicturePickerTraits PickerStampBrowser()
{
    PicturePickerTraits t = {};
    t.paging = false;
    t.scanTickMs = 50;
    t.skipVectorTypes = true;
    t.captionNoExtension = false;
    t.fitUp = true;
    t.busyFlag = false;
    t.doubleClickConfirms = false;
    t.captionFontPerCell = false;
    t.noPictures = "画像ファイルがありません。";
    t.scanStarted = "読み込みの準備をしています。";
    t.emptyPage = "画像ファイルがありません。";
    t.emptyWithFolders = nullptr;
    t.favouriteMissing = "指定されたお気に入りのフォルダ（%s）は、存在しませんでした。";
    t.favouriteNotChosen = nullptr;
    t.noFolderToAdd = "お気に入りに登録するフォルダが選択されていません。\r上記のリストで選択してください。";
    t.chooseFavourite = "フォルダを選択してください。";
    t.proposeNameWithExtension = false;
    t.reselectAfterEdit = true;
    return t;
}

PicturePickerTraits PickerPictureOpen()
{
    PicturePickerTraits t = {};
    t.paging = true;
    t.scanTickMs = 10;
    t.skipVectorTypes = false;
    t.captionNoExtension = true;
    t.fitUp = false;
    t.busyFlag = true;
    t.doubleClickConfirms = true;
    t.captionFontPerCell = true;
    t.noPictures = "画像ファイルがありません";
    t.scanStarted = "読み込みの準備をしています";
    t.emptyPage = "画像ファイルがありません";
    t.emptyWithFolders = "画像フォルダを指定してください";
    t.favouriteMissing = "指定されたお気に入りのフォルダ（%s）は、存在しませんでした";
    t.favouriteNotChosen = "フォルダを選択してください";
    t.noFolderToAdd = "お気に入りに登録するフォルダが選択されていません。\r上記のリストで選択してください";
    t.chooseFavourite = "フォルダを選択してください";
    t.proposeNameWithExtension = true;
    t.reselectAfterEdit = false;
    return t;
}

// The simple picture dialog edits no favourites; its editing texts are
// those of the stamp browser.
PicturePickerTraits PickerSimplePicture()
{
    PicturePickerTraits t = PickerStampBrowser();
    t.paging = true;
    t.scanTickMs = 10;
    t.skipVectorTypes = false;
    t.busyFlag = true;
    t.doubleClickConfirms = true;
    t.noPictures = "画像ファイルがありません";
    t.favouriteNotChosen = "フォルダを選択してください。";
    return t;
}

const PicturePickerTraits kStampBrowserTraits = PickerStampBrowser();
const PicturePickerTraits kPictureOpenTraits = PickerPictureOpen();
const PicturePickerTraits kSimplePictureTraits = PickerSimplePicture();

} // namespace

const PicturePickerTraits& TraitsOf(PicturePicker picker)
{
    switch (picker)
    {
    case PicturePicker::StampBrowser:
        return kStampBrowserTraits;
    case PicturePicker::PictureOpen:
        return kPictureOpenTraits;
    default:
        return kSimplePictureTraits;
    }
}
