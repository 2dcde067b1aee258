#pragma once

#include <exception>
#include <string>

// A failing platform call, with the message the user sees in the error box.
class AppError : public std::exception {
public:
    explicit AppError(std::u16string message) : text(std::move(message)) {}

    const std::u16string &message() const { return text; }
    const char *what() const noexcept override { return "AppError"; }

private:
    std::u16string text;
};
