#pragma once

#include <memory>
#include <string>
#include <vector>

class Option;

// A named group of options entries. The list is shared, not copied: what the maker appends
// to it afterwards shows up here.
class OptionCatagory {
public:
    using List = std::vector<std::shared_ptr<Option>>;

    OptionCatagory(std::string name, std::shared_ptr<List> options);

    const std::string& getName() const { return _name; }
    // The live list.
    List& getOptions() const { return *_options; }
    void addOption(std::shared_ptr<Option> option);
    // The first occurrence only.
    void removeOption(const std::shared_ptr<Option>& option);

private:
    std::shared_ptr<List> _options = std::make_shared<List>();
    std::string _name = "New Catagory";
};
