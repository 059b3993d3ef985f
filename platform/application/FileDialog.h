// The open and save dialogs: a filter ("description|pattern|..."), a default
// extension for names typed without one, and the chosen file name. A test
// answers them through a seam instead of a real modal dialog.
#pragma once

#include "Component.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

class TFileDialog;

// Receives the dialog about to run and returns the file name the user would
// choose, or nothing for a cancel.
using TFileDialogSeam = std::function<std::optional<std::wstring>(TFileDialog& dialog)>;

class TFileDialog : public TComponent {
    PLATFORM_CLASS(TFileDialog, TComponent)
public:
    explicit TFileDialog(TComponent* owner);

    const std::wstring& Filter() const { return filter_; }
    void SetFilter(const std::wstring& filter) { filter_ = filter; }
    const std::wstring& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const std::wstring& ext) { defaultExt_ = ext; }
    const std::wstring& FileName() const { return fileName_; }
    void SetFileName(const std::wstring& name) { fileName_ = name; }
    const std::wstring& Title() const { return title_; }
    void SetTitle(const std::wstring& title) { title_ = title; }

    // Runs the dialog; true when the user confirmed a name, which FileName
    // then holds. After a cancel FileName keeps what it held.
    bool Execute();
    virtual bool IsSave() const = 0;

    static void SetSeam(TFileDialogSeam seam);

private:
    std::wstring filter_;
    std::wstring defaultExt_;
    std::wstring fileName_;
    std::wstring title_;
};

class TOpenDialog : public TFileDialog {
    PLATFORM_CLASS(TOpenDialog, TFileDialog)
public:
    explicit TOpenDialog(TComponent* owner) : TFileDialog(owner) {}
    bool IsSave() const override { return false; }
};

class TSaveDialog : public TFileDialog {
    PLATFORM_CLASS(TSaveDialog, TFileDialog)
public:
    explicit TSaveDialog(TComponent* owner) : TFileDialog(owner) {}
    bool IsSave() const override { return true; }
};

}  // namespace platform
