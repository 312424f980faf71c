// The document file: a 112-byte head and one block per page, each block the
// page's compact page file with its size in the page header; the whole save
// and load of a board, and the conversion of old documents.
#pragma once

#include "VxFramework.h"

#include <cstdint>

const int DOCUMENT_HEAD_SIZE = 112;

// The head of a document saved now: the magic and the local time of the save.
void BuildDocumentHead(uint8_t head[DOCUMENT_HEAD_SIZE]);
// Whether the file is a document of at least one block whose blocks cover the
// file exactly, each a page header naming a page from 1 to 99999 and its own
// size, followed by whole records that fill the block.
bool IsSoundDocument(const char* fileName);

// Saves the whole main board as fileName: written to a temporary file first,
// which replaces the old document only when the whole save succeeded.
bool SaveDocument(const char* fileName);
// Loads a document (either format) onto the main board and shows its page 1.
// A file that is not a sound document leaves the board as it was.
bool AnnFileLoad2(const char* fileName);

// Old documents ("Vextrum01"). The converted document and the working files
// go into the program's work folder, never beside the old document.
CString GetConvertedDocumentPath(const char* fileName);
void ConvertOldDocument(const char* fileName);
void ConvertOldPageFile(const char* pageFile);
bool WriteConvertedDocument(const char* outFileName, const char* folder, int headSize, uint8_t* head);
