#pragma once

#include "rules/forms/FormTable.h"

#include <QSize>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string_view>

class QDialog;

// Makes the object of a row whose class is the program's own, on `parent`; null to have the row made by its
// kind.
using ObjectMaker = std::function<QWidget *(const forms::FormRow &row, QWidget *parent)>;

// Gives `form` the window's own settings of `table` (name, caption, frame, size and font) and makes its
// objects in creation order on `client` (the form itself where null), each with its place and size at
// 96 dpi, text, font, colour and visibility; then arranges the tab order.
void buildForm(QWidget *form, const forms::FormTable &table, const ObjectMaker &makeOwn = {},
               QWidget *client = nullptr);

// A button with a modal result ends `form` with it when pressed, after the handlers connected before.
void connectModalResults(QDialog *form, const forms::FormTable &table);

// At its first showing the window goes where its form data places it; a client area smaller than
// `leastClient` is grown to it.
void placeAsDesigned(QWidget *form, const forms::FormTable &table, QSize leastClient = {});

// The object of the form data named `name`; throws where the form has no such object of that class.
template <class Object> Object *formObject(const QWidget *form, std::u16string_view name)
{
    const QString objectName = QString::fromUtf16(name.data(), qsizetype(name.size()));
    if (auto *found = form->findChild<Object *>(objectName))
        return found;
    throw std::logic_error("no such object in the form data");
}
