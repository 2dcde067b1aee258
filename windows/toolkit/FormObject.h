#pragma once

#include <string>
#include <string_view>

// One object of a window's form data, known by its name.
class FormObject {
public:
    explicit FormObject(std::u16string_view name) : objectName(name) {}
    virtual ~FormObject() = default;
    FormObject(const FormObject &) = delete;
    FormObject &operator=(const FormObject &) = delete;

    const std::u16string &name() const { return objectName; }

private:
    std::u16string objectName;
};
