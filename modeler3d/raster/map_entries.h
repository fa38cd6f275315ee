// The frame's map table: one material record per picture-map record of the
// model store, compiled before the rows from the records in use that have a
// picture, with the picture prepared for sampling.
#pragma once

// 1, or 0 when a map's projection record cannot be had.
int PrepareMapEntries();
// Lets go of the pictures of the prepared entries and empties the table.
void ReleaseMapEntryPictures();
