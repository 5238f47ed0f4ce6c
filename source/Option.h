#pragma once

#include <memory>
#include <string>
#include <utility>

// One row of the options screen. Toggles and actions work on ACCEPT (press); value entries
// (acceptValues) step a number with left and right and show it on the screen's bottom line.
class Option {
public:
    virtual ~Option() = default;
    Option(const Option&) = delete;
    Option& operator=(const Option&) = delete;

    // Builds an entry and then its first row text: a constructor cannot reach the override.
    template <typename T, typename... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        auto option = std::make_shared<T>(std::forward<Args>(args)...);
        option->display = option->updateDisplay();
        return option;
    }

    // The help text on the bottom line while the row is selected.
    std::string description;
    // The row text.
    std::string display;
    bool acceptValues = false;

    const std::string& getDisplay() const { return display; }
    bool getAccept() const { return acceptValues; }
    const std::string& getDescription() const { return description; }

    // True when the screen must rebuild the row from `display`.
    virtual bool press();
    virtual std::string updateDisplay();
    // False when the step is refused at a bound.
    virtual bool left();
    virtual bool right();

protected:
    Option() = default;
};
