/*
 * Writes a merged tree as form text by walking it from the root: header line, properties,
 * children, then "end" for each object. Where a node carries a conflict, Markers writes the
 * versions of the sides between marker lines, using the writer it is handed for that kind of node.
 * The form text itself comes from TPieceText, and everything is appended in order to one string,
 * which Write moves out at the end, so a writer serves for one tree.
 */
#include "ConflictText.h"

#include "PieceText.h"

#include <functional>

namespace formmerge {
namespace {

using formconv::TFormObject;

class TConflictWriter {
public:
    TConflictWriter(const rtl::CodePage& codePage, formconv::TFormStyle style, TConflictStyle conflictStyle)
        : pieces_(codePage, style), diff3_(conflictStyle == TConflictStyle::Diff3)
    {
    }

    std::string Write(const TMergedObject& root)
    {
        WriteObject(root, 0);
        return std::move(text_);
    }

private:
    void Line(std::string_view line, std::size_t depth)
    {
        text_.append(2 * depth, ' ');
        text_ += line;
        text_ += "\r\n";
    }

    // Each version through the writer given, at the depth of the lines it
    // writes.
    template <class T>
    void Markers(const TConflict<T>& conflict, const std::function<void(const T&)>& write)
    {
        // The marker lines start in the first column whatever the depth, unlike the form lines
        // around them.
        text_ += "<<<<<<< ours\r\n";
        if (conflict.ours)
            write(*conflict.ours);
        if (diff3_) {
            // The base marker is written in the diff3 style even when there is no base version,
            // which shows that both sides added the item.
            text_ += "||||||| base\r\n";
            if (conflict.base)
                write(*conflict.base);
        }
        text_ += "=======\r\n";
        if (conflict.theirs)
            write(*conflict.theirs);
        text_ += ">>>>>>> theirs\r\n";
    }

    // Properties or objects inside a holder of the object's header, their
    // lines put at the depth of the object's inside.
    void Inner(const TFormObject& holder, std::size_t depth)
    {
        text_ += Indented(pieces_.InnerLines(holder), 2 * depth);
    }

    void WriteObject(const TMergedObject& object, std::size_t depth)
    {
        // Just the header line stands between the markers. The properties and children follow
        // once, already merged, and the single "end" closes the object whichever header is chosen.
        if (object.headerConflict)
            Markers<TFormObject>(*object.headerConflict,
                                 [&](const TFormObject& header) { Line(pieces_.HeaderLine(header), depth); });
        else
            Line(pieces_.HeaderLine(object.header), depth);
        WriteProperties(object, depth);
        for (const auto& child : object.children) {
            if (child.conflict)
                Markers<TFormObject>(*child.conflict, [&](const TFormObject& version) {
                    // A version is written whole, from the conflict and not from the child's own
                    // merged fields. The holder is a copy of the parent's header with this one
                    // child, because InnerLines takes an object and gives what is inside it.
                    TFormObject holder = object.header;
                    holder.children.push_back(version);
                    Inner(holder, depth);
                });
            else
                WriteObject(child, depth + 1);
        }
        Line("end", depth);
    }

    // Clean properties go in runs, a conflict between two runs.
    void WriteProperties(const TMergedObject& object, std::size_t depth)
    {
        // With A and B clean, C in conflict and D clean, the output is the run A, B, then C
        // between markers, then the run D. Flushing before each conflict keeps that order.
        TFormObject run = object.header;
        const auto flush = [&] {
            if (!run.properties.empty())
                Inner(run, depth);
            run.properties.clear();
        };
        for (const auto& property : object.properties) {
            if (!property.conflict) {
                run.properties.push_back(property.property);
                continue;
            }
            flush();
            Markers<formconv::TFormProperty>(*property.conflict, [&](const formconv::TFormProperty& version) {
                TFormObject holder = object.header;
                holder.properties.push_back(version);
                Inner(holder, depth);
            });
        }
        // The properties after the last conflict are still waiting in the run.
        flush();
    }

    TPieceText pieces_;
    bool diff3_;
    std::string text_;
};

}  // namespace

std::string ConflictText(const TMergedObject& root, const rtl::CodePage& codePage, formconv::TFormStyle style,
                         TConflictStyle conflictStyle)
{
    return TConflictWriter(codePage, style, conflictStyle).Write(root);
}

}  // namespace formmerge
