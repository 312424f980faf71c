// The document file: a 112-byte head and one block per page, each block the
// page's compact page file with its size in the page header; the whole save
// and load of a board, and the conversion of old documents.
#pragma once

#include "VxFramework.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// The first 112 bytes of a document.
struct DocumentHeader
{
    char magic[10]; // "Vextrum02" and its zero
    uint8_t unused10[6];
    char savedAt[20]; // local time of the save, "%04d/%02d/%02d %02d:%02d:%02d" and its zero
    uint8_t unused36[76];

    // The head of a document saved now.
    static DocumentHeader Now();
    // A reader knows a document by the first 9 bytes.
    bool IsCurrent() const;
};

// The head of an old document ("Vextrum01"), followed by the records of one
// page. Everything behind the magic is carried into the converted document.
struct OldDocumentHeader
{
    char magic[10];
    uint8_t carried[102];

    bool IsOld() const;
};

// One record of an old document: ink (its points, 8 bytes each, follow) or a
// picture (a packed DIB follows); records of other tags are dropped. The
// fields the conversion keeps go to the same offsets of the new record.
struct OldPageRecord
{
    struct InkFields
    {
        uint32_t pointBytes;
        uint32_t payloadLength;
    };
    struct PictureFields
    {
        int32_t rect[4];
        uint32_t contentLength;
        uint32_t payloadLength;
    };

    uint16_t tag;
    uint16_t value2;
    uint8_t unused4[4];
    uint32_t value8;                    // ink
    uint16_t value12;                   // picture
    uint16_t value14, value16, value18; // ink
    union
    {
        InkFields ink;
        PictureFields picture;
    };
    uint8_t unused44[20];
};
#pragma pack(pop)

static_assert(sizeof(DocumentHeader) == 112 && offsetof(DocumentHeader, savedAt) == 16, "document head");
static_assert(sizeof(OldDocumentHeader) == 112, "old document head");
static_assert(sizeof(OldPageRecord) == 64 && offsetof(OldPageRecord, ink) == 20 &&
                  offsetof(OldPageRecord, picture) + offsetof(OldPageRecord::PictureFields, payloadLength) == 40,
              "old page record");

const int DOCUMENT_HEAD_SIZE = static_cast<int>(sizeof(DocumentHeader));
// Whether the file is a document of at least one block whose blocks cover the
// file exactly, each a page header naming a page from 1 to 99999 that no
// other block names and its own size, followed by whole records that fill the
// block. Loading takes a document whose only fault is blocks without a place
// for their page: it opens the rest and names those blocks.
bool IsSoundDocument(const char* fileName);

// Saves the whole main board as fileName: written to a temporary file first,
// which replaces the old document only when the whole save succeeded. A save
// that fails leaves no temporary file and tells the user why.
bool SaveDocument(const char* fileName);
// The temporary file of a save of fileName: its name plus ".vxsave".
CString GetDocumentStagingPath(const char* fileName);
// While a save writes its temporary file, the document's name is kept in the
// work folder's "VXTINFO.INI" ([Vextrum] SavingDocument); null forgets it.
void NoteDocumentStaging(const char* fileName);
// At start: the temporary file of a save that a kill cut short is removed
// (only a file of that exact name that holds the start of a document, or
// nothing), and the note forgotten. True when one was removed.
bool RemoveStaleDocumentStaging();
// Loads a document (either format) onto the main board and shows its page 1.
// A file that is not a sound document leaves the board as it was.
bool AnnFileLoad2(const char* fileName);

// Old documents ("Vextrum01"). The converted document and the working files
// go into the program's work folder, never beside the old document.
CString GetConvertedDocumentPath(const char* fileName);
// recordsSkipped, when given, gets the number of 64-byte records of kinds the
// conversion does not know, which the converted document lacks.
void ConvertOldDocument(const char* fileName, unsigned* recordsSkipped = nullptr);
void ConvertOldPageFile(const char* pageFile);
bool WriteConvertedDocument(const char* outFileName, const char* folder, int headSize, uint8_t* head);
