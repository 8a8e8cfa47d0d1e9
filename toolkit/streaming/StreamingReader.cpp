// SPDX-License-Identifier: MIT
#include "toolkit/streaming/Streaming.h"
#include "toolkit/streaming/StreamingLexer.h"

#include "toolkit/graphics/Graphics.h"

namespace {

// Gives the wording for the expected kind in WrongValue messages.
const char* KindName(TPropKind kind)
{
    switch (kind) {
    case TPropKind::Integer: return "integer";
    case TPropKind::Boolean: return "True or False";
    case TPropKind::String: return "string";
    case TPropKind::Enum: return "enumeration value";
    case TPropKind::Set: return "set";
    case TPropKind::Color: return "colour";
    case TPropKind::Component: return "component name";
    case TPropKind::Strings: return "string list";
    case TPropKind::Event: return "handler name";
    case TPropKind::Object: return "object";
    case TPropKind::Resource: return "resource name";
    }
    return "value";
}

// Deeper nesting than any window needs; it bounds the reader's recursion.
constexpr int MaxDepth = 200;

// Used once per ReadDescription call. It parses the whole tree in one pass while it collects
// component references and created components, then finishes them in three later passes.
class TDescriptionReader {
public:
    TDescriptionReader(TComponent* root, std::string_view text, const std::string& resourceName,
                       const TFormBindings* bindings)
        : FRoot(root), FBindings(bindings), FLex(text, resourceName)
    {
    }

    void Read();

private:
    // A property whose target is where it was read and whose value is a
    // component name, set once the whole tree exists.
    struct TReference {
        TObject* Target;
        const TPropInfo* Prop;
        std::string Name;
        int Line;
    };
    // Holds the header line, so that errors from Loaded and from field assignment point at where
    // the component was declared.
    struct TReadComponent {
        TComponent* Component;
        int Line;
    };
    struct THeader {
        std::string Name;
        std::string ClassName;
        int Line;
    };

    THeader ReadHeader();
    void ReadBody(TComponent* component, const TPropertyTable& table, int depth);
    void ReadChild(TComponent* parent, int depth);
    void ReadProperty(TObject& object, const TPropertyTable& table, const TToken& name);
    void ReadValue(TObject& target, const TPropInfo& prop, int line);
    std::string ReadString();
    std::vector<std::string> ReadStringList();
    int64_t ReadSet(const TObject& target, const TPropInfo& prop);
    void Resolve();
    void AssignFields();
    void CallLoaded();

    TToken Expect(TTokenKind kind, const char* what);
    void ExpectSymbol(char symbol);
    [[noreturn]] void WrongValue(const TObject& target, const TPropInfo& prop, const TToken& found);
    // Runs code of the components being read; their exceptions become read
    // errors at `line`.
    template <class F>
    auto Guard(int line, F&& code) -> decltype(code());
    // Every property write goes through Guard, so an exception a setter throws becomes an
    // EReadError at the property's line.
    void SetValue(TObject& target, const TPropInfo& prop, const TPropValue& value, int line)
    {
        Guard(line, [&] { prop.Set(target, value); });
    }

    TComponent* FRoot;
    const TFormBindings* FBindings;
    TDescriptionLexer FLex;
    // Component-valued properties wait here until the whole tree exists, which lets a property
    // name a component declared further down.
    std::vector<TReference> FReferences;
    // Holds every child created, in the order their headers were read. The root is not in this
    // list.
    std::vector<TReadComponent> FRead;
    int FRootLine = 1;
};

// Only exceptions derived from Exception are turned into read errors; other exception types pass
// through unchanged. Fail never returns, so the catch needs no return statement.
template <class F>
auto TDescriptionReader::Guard(int line, F&& code) -> decltype(code())
{
    try {
        return code();
    } catch (const Exception& e) {
        FLex.Fail(line, e.Message());
    }
}

// Consumes and returns the next token only if it has the wanted kind. Otherwise it fails, naming
// what was wanted and what was found.
TToken TDescriptionReader::Expect(TTokenKind kind, const char* what)
{
    if (FLex.Peek().Kind != kind)
        FLex.Fail(FLex.Peek().Line, std::string(what) + " expected but " + FLex.Peek().Describe() + " found");
    return FLex.Next();
}

void TDescriptionReader::ExpectSymbol(char symbol)
{
    if (!FLex.Peek().IsSymbol(symbol))
        FLex.Fail(FLex.Peek().Line, std::string("'") + symbol + "' expected but " + FLex.Peek().Describe() + " found");
    FLex.Next();
}

// Produces messages such as: invalid value for property 'Left' of TButton: integer expected but
// string 'x' found.
void TDescriptionReader::WrongValue(const TObject& target, const TPropInfo& prop, const TToken& found)
{
    FLex.Fail(found.Line, "invalid value for property '" + prop.Name + "' of " + target.ClassName() + ": " +
                              KindName(prop.Kind) + " expected but " + found.Describe() + " found");
}

// Reads into the existing root and does not create it. The root's class must match the header's
// class name, ignoring letter case, so "object Form1: TOther" fails when read into a TMainForm.
void TDescriptionReader::Read()
{
    if (!FLex.Peek().IsWord("object"))
        FLex.Fail(FLex.Peek().Line, "'object' expected but " + FLex.Peek().Describe() + " found");
    FLex.Next();
    THeader header = ReadHeader();
    FRootLine = header.Line;
    if (!SameText(header.ClassName, FRoot->ClassName()))
        FLex.Fail(header.Line, "description of " + header.ClassName + " cannot be read into " + FRoot->ClassName());
    const TPropertyTable* table = PropertiesOf(*FRoot);
    if (!table)
        FLex.Fail(header.Line, "unknown class '" + header.ClassName + "'");
    FRoot->SetLoading(true);
    Guard(header.Line, [&] { FRoot->SetName(header.Name); });
    ReadBody(FRoot, *table, 0);
    // Any token after the root's closing 'end' is an error.
    if (FLex.Peek().Kind != TTokenKind::End)
        FLex.Fail(FLex.Peek().Line, "end of text expected but " + FLex.Peek().Describe() + " found");
    // References are resolved only after the full parse, fields are assigned after that, and
    // Loaded runs last, when all components and links are in place.
    Resolve();
    AssignFields();
    CallLoaded();
}

TDescriptionReader::THeader TDescriptionReader::ReadHeader()
{
    // "Name: TClass", or only "TClass" for a component without a name.
    TToken first = Expect(TTokenKind::Ident, "component name");
    // Without a ':' the first identifier was the class name, and the component gets an empty name.
    if (!FLex.Peek().IsSymbol(':'))
        return {"", first.Text, first.Line};
    FLex.Next();
    TToken className = Expect(TTokenKind::Ident, "class name");
    return {first.Text, className.Text, first.Line};
}

// Properties and nested objects may come in any order and may interleave. Only 'end' leaves the
// loop; running out of text instead reports "end of text found".
void TDescriptionReader::ReadBody(TComponent* component, const TPropertyTable& table, int depth)
{
    for (;;) {
        const TToken& token = FLex.Peek();
        if (token.IsWord("end")) {
            FLex.Next();
            return;
        }
        if (token.IsWord("object")) {
            FLex.Next();
            ReadChild(component, depth + 1);
        } else if (token.Kind == TTokenKind::Ident) {
            TToken name = FLex.Next();
            ReadProperty(*component, table, name);
        } else {
            FLex.Fail(token.Line, "property name, 'object' or 'end' expected but " + token.Describe() + " found");
        }
    }
}

// depth is 1 for the root's direct children. It is checked after the header is read, so the error
// names the header's line.
void TDescriptionReader::ReadChild(TComponent* parent, int depth)
{
    THeader header = ReadHeader();
    if (depth > MaxDepth)
        FLex.Fail(header.Line, "objects nested too deeply");
    const TClassEntry* entry = FindClassEntry(header.ClassName);
    if (!entry)
        FLex.Fail(header.Line, "unknown class '" + header.ClassName + "'");
    // A class can be registered without a Create function. Such a class can be found by name but
    // cannot appear in a description.
    if (!entry->Create)
        FLex.Fail(header.Line, "class " + entry->Name + " cannot be created by a description");
    // From here on the root owns the component, whatever goes wrong.
    TComponent* child = Guard(header.Line, [&] { return entry->Create(FRoot); });
    // The component is recorded as soon as it exists, before naming, so that a later failure still
    // leaves it listed.
    FRead.push_back({child, header.Line});
    child->SetLoading(true);
    // An exception from SetName or SetParentComponent is reported at the component's header line.
    Guard(header.Line, [&] {
        child->SetName(header.Name);
        child->SetParentComponent(parent);
    });
    // The body uses the properties registered for the class and the same depth. Any nested
    // ReadChild call adds one.
    ReadBody(child, entry->Props, depth);
}

void TDescriptionReader::ReadProperty(TObject& object, const TPropertyTable& table, const TToken& name)
{
    // Walk a dotted name through the object properties it names: Font.Name
    // sets Name on the object that Font returns.
    TObject* target = &object;
    const TPropertyTable* targetTable = &table;
    std::string_view rest = name.Text;
    const TPropInfo* prop = nullptr;
    bool stringList = false;
    // Each pass looks up one dotted part on the current target. Every part but the last must name
    // an object property that yields a registered object.
    for (;;) {
        size_t dot = rest.find('.');
        std::string part(rest.substr(0, dot));
        prop = targetTable->Find(part);
        if (!prop)
            FLex.Fail(name.Line, "unknown property '" + part + "' of " + target->ClassName());
        if (dot == std::string_view::npos)
            break;
        rest = rest.substr(dot + 1);
        // "Lines.Strings" ends the walk at a string-list property. "Lines.Strings.X" does not
        // match here, so it fails below as "has no sub-properties".
        if (prop->Kind == TPropKind::Strings && SameText(std::string(rest), "Strings")) {
            stringList = true;
            break;
        }
        if (prop->Kind != TPropKind::Object)
            FLex.Fail(name.Line, "property '" + prop->Name + "' of " + target->ClassName() + " has no sub-properties");
        // The getter runs under Guard, because it is code of the component being read.
        TPersistent* sub = Guard(name.Line, [&] { return prop->GetObject(*target); });
        if (!sub)
            FLex.Fail(name.Line, "property '" + prop->Name + "' of " + target->ClassName() + " holds no object");
        targetTable = PropertiesOf(*sub);
        if (!targetTable)
            FLex.Fail(name.Line, "unknown class '" + std::string(sub->ClassName()) + "'");
        target = sub;
    }
    // An object property named alone cannot be assigned; only the properties inside it can.
    if (prop->Kind == TPropKind::Object)
        FLex.Fail(name.Line, "property '" + prop->Name + "' of " + target->ClassName() +
                                 " is an object: set its properties as " + prop->Name + ".Name = value");
    if (prop->Kind == TPropKind::Strings && !stringList)
        FLex.Fail(name.Line, "property '" + prop->Name + "' of " + target->ClassName() + " is a string list: write " +
                                 prop->Name + ".Strings = ( ... )");
    ExpectSymbol('=');
    // Setter errors are reported at the property name's line, which can differ from the value's
    // line in a multi-line value.
    ReadValue(*target, *prop, name.Line);
}

// value refers to the lexer's lookahead, which each Next or ReadString replaces. Every check
// therefore reads it before the token is consumed.
void TDescriptionReader::ReadValue(TObject& target, const TPropInfo& prop, int line)
{
    const TToken& value = FLex.Peek();
    switch (prop.Kind) {
    case TPropKind::Integer:
        if (value.Kind != TTokenKind::Integer)
            WrongValue(target, prop, value);
        // Any 64-bit integer is accepted here; narrower ranges are left to the setter.
        SetValue(target, prop, FLex.Next().Value, line);
        return;
    case TPropKind::Boolean:
        if (!value.IsWord("True") && !value.IsWord("False"))
            WrongValue(target, prop, value);
        // Both words are matched ignoring case, so "true" also sets true.
        SetValue(target, prop, FLex.Next().IsWord("True"), line);
        return;
    case TPropKind::String:
        if (value.Kind != TTokenKind::String)
            WrongValue(target, prop, value);
        SetValue(target, prop, ReadString(), line);
        return;
    case TPropKind::Resource: {
        if (value.Kind != TTokenKind::String)
            WrongValue(target, prop, value);
        // The line is saved first, because ReadString moves the lookahead that value refers to.
        int valueLine = value.Line;
        std::string name = ReadString();
        // An empty name is passed on without a lookup; any other name must exist as a resource.
        if (!name.empty() && !HasResource(name))
            FLex.Fail(valueLine, "Resource '" + name + "' not found");
        SetValue(target, prop, name, line);
        return;
    }
    // The stored value is the name's index in Names, matched ignoring case. With Names {alNone,
    // alTop}, "alTop" gives 1.
    case TPropKind::Enum:
        if (value.Kind == TTokenKind::Ident)
            for (size_t i = 0; i < prop.Names.size(); ++i)
                if (SameText(prop.Names[i], value.Text)) {
                    FLex.Next();
                    SetValue(target, prop, static_cast<int64_t>(i), line);
                    return;
                }
        // WrongValue never returns, so control cannot fall through into the Set case.
        WrongValue(target, prop, value);
    case TPropKind::Set:
        if (!value.IsSymbol('['))
            WrongValue(target, prop, value);
        SetValue(target, prop, ReadSet(target, prop), line);
        return;
    case TPropKind::Color:
        // A colour is either a plain integer, such as $000000FF, or a name that IdentToColor
        // recognises.
        if (value.Kind == TTokenKind::Integer) {
            SetValue(target, prop, FLex.Next().Value, line);
            return;
        }
        if (TColor color; value.Kind == TTokenKind::Ident && IdentToColor(value.Text, color)) {
            FLex.Next();
            SetValue(target, prop, static_cast<int64_t>(color), line);
            return;
        }
        WrongValue(target, prop, value);
    case TPropKind::Component:
        if (value.Kind != TTokenKind::Ident)
            WrongValue(target, prop, value);
        // nil is set at once. Any other name is queued for Resolve with the value's own line, and
        // the token is consumed only after value has been read.
        if (value.IsWord("nil"))
            SetValue(target, prop, static_cast<TComponent*>(nullptr), line);
        else
            FReferences.push_back({&target, &prop, value.Text, value.Line});
        FLex.Next();
        return;
    case TPropKind::Strings:
        if (!value.IsSymbol('('))
            WrongValue(target, prop, value);
        SetValue(target, prop, ReadStringList(), line);
        return;
    case TPropKind::Event: {
        if (value.Kind != TTokenKind::Ident)
            WrongValue(target, prop, value);
        // Handlers are found by name through the bindings for the root. Without bindings, every
        // handler name is reported as unknown.
        TMethodRef handler = FBindings ? FBindings->FindHandler(FRoot, value.Text) : TMethodRef{};
        if (!handler.Code)
            FLex.Fail(value.Line, "unknown handler '" + value.Text + "' for " + prop.Name);
        // Both type descriptors must be present and compare equal; a missing descriptor on either
        // side counts as a mismatch.
        if (!handler.Type || !prop.EventType || *handler.Type != *prop.EventType)
            FLex.Fail(value.Line, "handler '" + value.Text + "' does not have the parameters of " + prop.Name);
        FLex.Next();
        SetValue(target, prop, handler, line);
        return;
    }
    // ReadProperty rejects object properties before calling here, so this case only ends in
    // WrongValue.
    case TPropKind::Object: break;
    }
    WrongValue(target, prop, value);
}

// Joins strings written with +, so 'ab' + 'cd' gives "abcd".
std::string TDescriptionReader::ReadString()
{
    std::string text = Expect(TTokenKind::String, "string").Text;
    while (FLex.Peek().IsSymbol('+')) {
        FLex.Next();
        text += Expect(TTokenKind::String, "string").Text;
    }
    return text;
}

// Reads strings until ')'. "()" gives an empty list, and running out of text fails in ReadString's
// Expect.
std::vector<std::string> TDescriptionReader::ReadStringList()
{
    ExpectSymbol('(');
    std::vector<std::string> lines;
    while (!FLex.Peek().IsSymbol(')'))
        lines.push_back(ReadString());
    FLex.Next();
    return lines;
}

// Element i of Names sets bit i. With Names {akLeft, akTop, akRight, akBottom}, [akLeft, akTop]
// gives mask 3. A repeated element sets the same bit again.
int64_t TDescriptionReader::ReadSet(const TObject& target, const TPropInfo& prop)
{
    ExpectSymbol('[');
    int64_t mask = 0;
    if (FLex.Peek().IsSymbol(']')) {
        FLex.Next();
        return mask;
    }
    for (;;) {
        // Any token is consumed. A non-identifier such as a number, or ']' after a trailing comma,
        // fails as an invalid element.
        TToken element = FLex.Next();
        size_t index = 0;
        while (index < prop.Names.size() &&
               !(element.Kind == TTokenKind::Ident && SameText(prop.Names[index], element.Text)))
            ++index;
        // Indexes from 63 up are refused, so the shift never reaches the sign bit of the 64-bit
        // mask.
        if (index == prop.Names.size() || index >= 63)
            FLex.Fail(element.Line, "invalid element " + element.Describe() + " in set property '" + prop.Name +
                                        "' of " + target.ClassName());
        mask |= int64_t{1} << index;
        if (FLex.Peek().IsSymbol(']')) {
            FLex.Next();
            return mask;
        }
        ExpectSymbol(',');
    }
}

// Links are set in file order. A name is looked up among the root's components first, then
// compared with the root's own name. A property's Accepts filter, if it has one, may refuse the
// class found.
void TDescriptionReader::Resolve()
{
    for (const TReference& ref : FReferences) {
        TComponent* component = FRoot->FindComponent(ref.Name);
        if (!component && SameText(FRoot->Name(), ref.Name))
            component = FRoot;
        if (!component)
            FLex.Fail(ref.Line, "unknown component '" + ref.Name + "'");
        if (ref.Prop->Accepts && !ref.Prop->Accepts(component))
            FLex.Fail(ref.Line, "component '" + ref.Name + "' of class " + component->ClassName() +
                                    " cannot be assigned to property '" + ref.Prop->Name + "'");
        SetValue(*ref.Target, *ref.Prop, component, ref.Line);
    }
}

void TDescriptionReader::AssignFields()
{
    // The line defaults to the root's header line and is used for fields whose component was not
    // created by this read.
    int line = FRootLine;
    if (!FBindings)
        return;
    // Every field the bindings declare must be matched by a component the root can find by name,
    // or the read fails.
    for (const auto& field : FBindings->Fields()) {
        TComponent* component = FRoot->FindComponent(field.Name);
        if (!component)
            FLex.Fail(line, "no component named '" + field.Name + "' for the field of the same name");
        if (!field.Assign(FRoot, component)) {
            // For a component created by this read, the error points at its header line instead.
            for (const TReadComponent& read : FRead)
                if (read.Component == component)
                    line = read.Line;
            FLex.Fail(line, "component '" + field.Name + "' of class " + component->ClassName() +
                                " does not have the class of its field");
        }
    }
}

// Children get Loaded in header order, so a parent comes before the components nested in it. The
// root is called last.
void TDescriptionReader::CallLoaded()
{
    for (const TReadComponent& read : FRead)
        Guard(read.Line, [&] { read.Component->Loaded(); });
    Guard(FRootLine, [&] { FRoot->Loaded(); });
}

}   // namespace

void ReadDescription(TComponent* root, std::string_view text, const std::string& resourceName,
                     const TFormBindings* bindings)
{
    // A temporary reader does the whole read, and its references and created-component lists end
    // with the call.
    TDescriptionReader(root, text, resourceName, bindings).Read();
}

void ReadDescriptionResource(TComponent* root, const std::string& resourceName, const TFormBindings* bindings)
{
    // The resource name is used both to find the text and to label error messages.
    ReadDescription(root, FindResource(resourceName), resourceName, bindings);
}
