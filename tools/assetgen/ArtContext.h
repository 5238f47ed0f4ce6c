#pragma once

namespace assetgen {

class ContactSheet;
class FontFace;
class OutputTree;

// What every painter needs: where files go, the review sheet, and the two faces for lettering.
struct ArtContext {
    OutputTree& out;
    ContactSheet& sheet;
    const FontFace& bold;
    const FontFace& pixel;
};

} // namespace assetgen
