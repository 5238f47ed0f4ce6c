/*
 * Keeps a named list of option entries; a null list leaves the empty default in place, which is
 * why the methods dereference it unchecked.
 */
#include "OptionCatagory.h"

#include <algorithm>

#include "Option.h"

OptionCatagory::OptionCatagory(std::string name, std::shared_ptr<List> options) {
    _name = std::move(name);
    if (options) _options = std::move(options);
}

void OptionCatagory::addOption(std::shared_ptr<Option> option) { _options->push_back(std::move(option)); }

void OptionCatagory::removeOption(const std::shared_ptr<Option>& option) {
    auto it = std::find(_options->begin(), _options->end(), option);
    if (it != _options->end()) _options->erase(it);
}
