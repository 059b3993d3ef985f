/*
 * Moves whole forms between streams and trees by joining a source of visitor calls to a receiver.
 * Reading runs the reader's walk into a tree builder; writing runs the tree's Accept into a binary
 * or text writer. The bare binary stream is the common ground for reading: a resource file is one
 * behind a header, and a text is first converted to one in memory.
 */
#include "FormTree.h"

#include "BinaryFormWriter.h"
#include "BinaryToText.h"
#include "Reader.h"
#include "ResourceHeader.h"
#include "TreeBuilder.h"
#include "Writer.h"

#include "rtl/DecimalSeparator.h"
#include "rtl/MemoryStream.h"

#include <cassert>
#include <utility>

namespace formconv {
namespace {

constexpr std::size_t BufferSize = 4096;

}  // namespace

TFormObject BinaryFormToTree(rtl::TStream& input)
{
    TReader reader(input, BufferSize);
    TTreeBuilder builder;
    WalkNamingPlace(reader, [&] {
        reader.CheckSignature();
        reader.VisitObject(builder);
    });
    return builder.TakeRoot();
}

TFormObject ResourceFormToTree(rtl::TStream& input)
{
    SkipResourceHeader(input);
    return BinaryFormToTree(input);
}

TFormObject TextFormToTree(rtl::TStream& input, const rtl::CodePage& codePage, TFormStyle style)
{
    rtl::TMemoryStream binary;
    TextFormToBinary(input, binary, codePage, style);
    // Writing left the position behind the binary form, and the reader starts at the current
    // position.
    binary.SetPosition(0);
    return BinaryFormToTree(binary);
}

void TreeToBinaryForm(const TFormObject& root, rtl::TBufferedWriter& output)
{
    TWriter writer(output);
    TBinaryFormWriter binary(writer);
    root.Accept(binary);
}

// The header goes first with a data size of 0, which is written over once
// the stream is complete.
void TreeToResourceForm(const TFormObject& root, rtl::TBufferedWriter& output)
{
    output.Write(ResourceHeaderFor(root.className.View(), 0));
    // Taken right after the header, so that the size counts the stream alone.
    const std::int64_t dataStart = output.Position();
    TreeToBinaryForm(root, output);
    WriteResourceDataSize(output, dataStart);
}

void TreeToResourceForm(const TFormObject& root, rtl::TStream& output)
{
    rtl::TMemoryStream file;
    {
        rtl::TBufferedWriter writer(file, BufferSize);
        TreeToResourceForm(root, writer);
        // The bytes must leave the writer's buffer before the memory stream is copied out below.
        writer.Flush();
    }
    output.WriteBuffer(file.Memory(), file.Length());
}

void TreeToTextForm(const TFormObject& root, rtl::TBufferedWriter& output, const rtl::CodePage& codePage,
                    TFormStyle style)
{
    assert(output.Size() >= MinTextBuffer);
    // Set before the replay, because the text form needs a dot in its numbers whatever separator
    // is in use.
    const rtl::DecimalSeparatorGuard separator('.');
    TBinaryToText text(output, codePage, style);
    root.Accept(text);
}

}  // namespace formconv
