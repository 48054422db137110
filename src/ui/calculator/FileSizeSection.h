#pragma once

#include "ui/calculator/SliderSection.h"

class NumberField;

// The file size's section: its number field of whole megabytes, whose arrows and typed entries
// go to the calculator, and whose maximum follows the calculator's limits.
class FileSizeSection : public SliderSection {
    Q_OBJECT

  public:
    FileSizeSection(Calculator& calculator, QWidget* parent);
    // The field goes with the section, ahead of the section's other parts, whose arrows and
    // title it holds.
    ~FileSizeSection() override;

    // Makes the number field, once the form is laid out.
    void makeField();
    NumberField* field() const { return m_field; }

    void showQuantity(int position) override;
    // The arrows' 16-bit bounds cut a larger maximum down (UpDown).
    void showFieldMaximum();
    // Sets the file size as typing `megabytes` into the field and leaving it does.
    void enterMegabytes(int megabytes);

  private:
    void onFieldLeft();

    NumberField* m_field = nullptr;
};
