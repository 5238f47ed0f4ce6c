#pragma once

namespace assetgen {

class OutputTree;

// The plain-text data files: intro lines, the free-play list, the chart editor's characters, dialogue.
class TextData {
public:
    static void write(OutputTree& out);
};

} // namespace assetgen
