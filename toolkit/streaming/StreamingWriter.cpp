// SPDX-License-Identifier: MIT
#include "toolkit/streaming/Streaming.h"

#include "toolkit/graphics/Graphics.h"

#include <cstdio>

namespace {

// Printable ASCII stays inside quotes; everything else is written as a #code
// so that the description is plain ASCII and reads back byte for byte.
std::string Quote(const std::string& text)
{
    // An empty string has no runs to quote, so it is written as two quotes.
    if (text.empty())
        return "''";
    // quoted records whether a quoted run is open, and a quote is written at each change between
    // printable and non-printable bytes. "a\tb" becomes 'a'#9'b', and "it's" becomes 'it''s'.
    std::string out;
    bool quoted = false;
    for (char c : text) {
        auto code = static_cast<unsigned char>(c);
        bool printable = code >= 0x20 && code < 0x7F;
        if (printable != quoted) {
            out += '\'';
            quoted = printable;
        }
        if (!printable)
            out += "#" + std::to_string(code);
        else if (c == '\'')
            out += "''";
        else
            out += c;
    }
    if (quoted)
        out += '\'';
    return out;
}

// Named colours come first. Values from INT32_MIN up to UINT32_MAX that have no name are written
// as eight hex digits, so 255 becomes $000000FF. Values outside that range are written in decimal.
std::string ColorText(int64_t value)
{
    std::string ident;
    if (value >= INT32_MIN && value <= INT32_MAX && ColorToIdent(static_cast<TColor>(value), ident))
        return ident;
    if (value < INT32_MIN || value > UINT32_MAX)
        return std::to_string(value);
    char hex[16];
    std::snprintf(hex, sizeof hex, "$%08X", static_cast<unsigned>(static_cast<uint32_t>(value)));
    return hex;
}

// Bits with no name, and bits from 63 up, are left out. Mask 5 with names {a, b, c} gives "[a,
// c]".
std::string SetText(int64_t mask, const std::vector<std::string>& names)
{
    std::string out = "[";
    for (size_t i = 0; i < names.size() && i < 63; ++i)
        if (mask & (int64_t{1} << i)) {
            if (out.size() > 1)
                out += ", ";
            out += names[i];
        }
    return out + "]";
}

// Walks the component tree depth-first and appends each line to FOut. Write is meant to be called
// once, because it moves FOut out.
class TDescriptionWriter {
public:
    TDescriptionWriter(TComponent* root, const TFormBindings* bindings) : FRoot(root), FBindings(bindings) {}

    std::string Write()
    {
        WriteComponent(FRoot, 0);
        return std::move(FOut);
    }

private:
    void WriteComponent(TComponent* component, int depth);
    void WriteProperties(const TObject& object, const TPropertyTable& table, const std::string& prefix, int depth);
    // The value as a description writes it; empty when it cannot be written.
    std::string ValueText(const TPropInfo& prop, const TPropValue& value, int depth);
    // Indents two spaces per level, matching the layout the reader accepts.
    void Line(int depth, const std::string& text)
    {
        FOut += std::string(static_cast<size_t>(depth) * 2, ' ') + text + "\n";
    }

    TComponent* FRoot;
    const TFormBindings* FBindings;
    std::string FOut;
};

// Writes the header, then the component's own properties, then each child from GetChildren, then
// 'end'. A class with no registered properties throws instead of writing a description that could
// not be read back.
void TDescriptionWriter::WriteComponent(TComponent* component, int depth)
{
    const TPropertyTable* table = PropertiesOf(*component);
    if (!table)
        throw EComponentError(std::string("Cannot write ") + component->ClassName() + ": the class is not registered");
    const std::string& name = component->Name();
    // An unnamed component is written as "object TClass", which ReadHeader reads back with an
    // empty name.
    Line(depth, "object " + (name.empty() ? std::string() : name + ": ") + component->ClassName());
    WriteProperties(*component, *table, "", depth + 1);
    for (TComponent* child : component->GetChildren(FRoot))
        WriteComponent(child, depth + 1);
    Line(depth, "end");
}

void TDescriptionWriter::WriteProperties(const TObject& object, const TPropertyTable& table, const std::string& prefix,
                                         int depth)
{
    for (const TPropInfo& prop : table.Props()) {
        // An object property gets no line of its own. Its values are written flat with a dotted
        // prefix, such as Font.Name, and a null or unregistered sub-object writes nothing.
        if (prop.Kind == TPropKind::Object) {
            const TPersistent* sub = prop.GetObject ? prop.GetObject(object) : nullptr;
            const TPropertyTable* subTable = sub ? PropertiesOf(*sub) : nullptr;
            if (subTable)
                WriteProperties(*sub, *subTable, prefix + prop.Name + ".", depth);
            continue;
        }
        // Properties without a getter cannot be written and are skipped.
        if (!prop.Get)
            continue;
        TPropValue value = prop.Get(object);
        if (prop.Default && *prop.Default == value)
            continue;
        std::string text = ValueText(prop, value, depth);
        // Values ValueText cannot express are skipped, such as a component with an empty name or a
        // handler that has no name in the bindings.
        if (text.empty())
            continue;
        if (prop.Kind == TPropKind::Strings)
            Line(depth, prefix + prop.Name + ".Strings = (" + text);
        else
            Line(depth, prefix + prop.Name + " = " + text);
    }
}

std::string TDescriptionWriter::ValueText(const TPropInfo& prop, const TPropValue& value, int depth)
{
    switch (prop.Kind) {
    case TPropKind::Integer: return std::to_string(std::get<int64_t>(value));
    case TPropKind::Boolean: return std::get<bool>(value) ? "True" : "False";
    case TPropKind::String:
    case TPropKind::Resource: return Quote(std::get<std::string>(value));
    case TPropKind::Enum: {
        int64_t ordinal = std::get<int64_t>(value);
        // An ordinal outside Names is written as a bare number.
        if (ordinal >= 0 && static_cast<uint64_t>(ordinal) < prop.Names.size())
            return prop.Names[static_cast<size_t>(ordinal)];
        return std::to_string(ordinal);
    }
    case TPropKind::Set: return SetText(std::get<int64_t>(value), prop.Names);
    case TPropKind::Color: return ColorText(std::get<int64_t>(value));
    case TPropKind::Component: {
        TComponent* component = std::get<TComponent*>(value);
        return component ? component->Name() : "nil";
    }
    case TPropKind::Strings: {
        // The caller has written "Name.Strings = (": each line on its own row, ")" after the last.
        std::string out;
        const auto& lines = std::get<std::vector<std::string>>(value);
        // Each line goes on its own row, one level deeper than the property, and ")" closes the
        // last line. An empty list gives "Name.Strings = ()".
        for (const std::string& line : lines)
            out += "\n" + std::string(static_cast<size_t>(depth + 1) * 2, ' ') + Quote(line);
        return out + ")";
    }
    case TPropKind::Event:
        // Handler names come from the bindings. Without bindings the result is empty, and the
        // event is left out.
        return FBindings ? FBindings->HandlerName(std::get<TMethodRef>(value), FRoot) : std::string();
    case TPropKind::Object: break;
    }
    return {};
}

}   // namespace

std::string WriteDescription(TComponent* root, const TFormBindings* bindings)
{
    // A temporary writer produces the whole text, starting from the root at depth 0.
    return TDescriptionWriter(root, bindings).Write();
}
