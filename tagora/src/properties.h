/*
 * Numbers the metadata properties. Zero means no property, and 1 to 50 run without a gap because
 * PropertyInfo reads the description of property n from index n - 1 of its table: Title is 15 and
 * is described at index 14.
 */
#ifndef TAGORA_PROPERTIES_H
#define TAGORA_PROPERTIES_H

namespace Tagora
{
namespace Property
{

// The metadata properties an extractor can report; the numbers are stored
// by the programs that keep extracted metadata and never change.
enum Property {
    Empty = 0,
    BitRate = 1,
    Channels = 2,
    Duration = 3,
    Genre = 4,
    SampleRate = 5,
    TrackNumber = 6,
    ReleaseYear = 7,
    Comment = 8,
    Artist = 9,
    Album = 10,
    AlbumArtist = 11,
    Composer = 12,
    Lyricist = 13,
    Author = 14,
    Title = 15,
    Subject = 16,
    Creator = 17,
    Generator = 18,
    PageCount = 19,
    WordCount = 20,
    LineCount = 21,
    Language = 22,
    Copyright = 23,
    Publisher = 24,
    Description = 25,
    CreationDate = 26,
    Keywords = 27,
    Width = 28,
    Height = 29,
    AspectRatio = 30,
    FrameRate = 31,
    ImageMake = 32,
    ImageModel = 33,
    ImageDateTime = 34,
    ImageOrientation = 35,
    PhotoFlash = 36,
    PhotoPixelXDimension = 37,
    PhotoPixelYDimension = 38,
    PhotoDateTimeOriginal = 39,
    PhotoFocalLength = 40,
    PhotoFocalLengthIn35mmFilm = 41,
    PhotoExposureTime = 42,
    PhotoFNumber = 43,
    PhotoApertureValue = 44,
    PhotoExposureBiasValue = 45,
    PhotoWhiteBalance = 46,
    PhotoMeteringMode = 47,
    PhotoISOSpeedRatings = 48,
    PhotoSaturation = 49,
    // The static_assert in propertyinfo.cpp compares the table's row count with this last value,
    // so a property added after it needs a new row and a new name in that assertion.
    PhotoSharpness = 50
};

}
}

#endif
