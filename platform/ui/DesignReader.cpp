/*
 * Turns a design text into components in two stages. TDesignCompiler parses the XML and checks
 * names, classes, values and references, giving a tree that holds no instance and can therefore be
 * cached and shared. TDesignBuilder then walks this tree for one root, making components, setting
 * properties and joining references once the components of that design exist. BuildDesigns runs
 * the builder for one or more designs and calls Loaded at the end. ReadComponentDesigns and
 * ReadDesign both compile before they build, so a design that fails its checks leaves the root
 * untouched.
 */
#include "platform/ui/DesignReader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Component.h"
#include "platform/ui/Control.h"

namespace {

// Values beyond this are no geometry any screen could have.
constexpr double MaxFloat = 1e6;

// A property with its parsed value. Parts that depend on an instance, such as the object of a
// reference or the target of an event, are left open here and filled in by the builder.
struct TDesignProperty {
    const TPropertyInfo* Info;
    TPropertyValue Value;
};

// One checked component of a design: everything needed to build it without looking anything up.
struct TDesignNode {
    // Set for nested nodes once the class has passed the checks in CompileNode; the builder relies
    // on those checks when it casts the new instance without testing it.
    const TClass* Class = nullptr;
    std::string Name;
    // Kept for errors raised while building, when the XML document no longer exists.
    int Line = 0;
    // The root class's published field with the component's name, or null when there is none.
    const TPublishedField* Field = nullptr;
    std::vector<TDesignProperty> Properties;
    std::vector<TDesignNode> Children;
};

struct TCompiledDesign {
    std::string File;
    TDesignNode Root;
};

// Names a node for error messages: "component 'Ok' (TButton)" when it has a name, "form of class
// TMain" when it has not. The class name is passed in because a node may fail before its class is
// known.
std::string Describe(const TDesignNode& node, std::string_view className, bool root) {
    std::string kind = root ? "form" : "component";
    if (node.Name.empty()) return kind + " of class " + std::string(className);
    return kind + " '" + node.Name + "' (" + std::string(className) + ")";
}

// Checks a design once and turns it into the tree that instances are built from.
class TDesignCompiler {
public:
    TDesignCompiler(const TResource& design, const TClass& rootClass) : FDesign(design), FRootClass(rootClass) {}

    std::unique_ptr<TCompiledDesign> Compile() {
        // The document lives just for this call, so whatever the design needs later must be copied
        // into the nodes.
        pugi::xml_document doc;
        pugi::xml_parse_result parsed =
            doc.load_buffer(FDesign.Data.data(), FDesign.Data.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed)
            throw EReadError(Where(LineAt(static_cast<std::size_t>(parsed.offset))) +
                             ": malformed design: " + parsed.description());
        pugi::xml_node rootElement;
        // The walk goes on after the root element is found, to catch a second one. Comments and
        // declarations around it are passed over.
        for (pugi::xml_node n : doc.children()) {
            if (n.type() == pugi::node_pcdata && IsBlank(n.value())) continue;
            if (n.type() != pugi::node_element) {
                if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
                    throw EReadError(Where(Line(n)) + ": text outside the root element");
                continue;
            }
            if (rootElement) throw EReadError(Where(Line(n)) + ": a second root element <" + n.name() + ">");
            rootElement = n;
        }
        if (!rootElement) throw EReadError(std::string(FDesign.File) + ": no root element");
        if (!SameText(rootElement.name(), FRootClass.Name()))
            throw EReadError(Where(Line(rootElement)) + ": the root element <" + rootElement.name() +
                             "> does not name the class " + FRootClass.Name());

        auto design = std::make_unique<TCompiledDesign>();
        design->File = FDesign.File;
        CompileNode(rootElement, design->Root, &FRootClass, 0);
        // References are checked after the whole tree is compiled, because FNames is complete by
        // then and a reference may name a component further down.
        CheckReferences(design->Root, true);
        return design;
    }

private:
    // Folds A to Z as FindComponent does when it compares names. Names that clash here are the
    // ones a lookup could not tell apart later.
    static std::string FoldedName(std::string_view name) {
        std::string folded(name);
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return folded;
    }

    static bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

    // Line numbers from a table of where each line ends, made on the first need: counting from the
    // start for every component made a design of many components slow to read.
    int LineAt(std::size_t offset) const {
        if (!FLineEndsMade) {
            for (std::size_t i = 0; i < FDesign.Data.size(); ++i)
                if (FDesign.Data[i] == '\n') FLineEnds.push_back(i);
            FLineEndsMade = true;
        }
        // An offset past the end is counted as the end of the text.
        offset = std::min(offset, FDesign.Data.size());
        return 1 + static_cast<int>(std::lower_bound(FLineEnds.begin(), FLineEnds.end(), offset) - FLineEnds.begin());
    }
    int Line(pugi::xml_node node) const {
        return node.offset_debug() < 0 ? 0 : LineAt(static_cast<std::size_t>(node.offset_debug()));
    }
    std::string Where(int line) const { return std::string(FDesign.File) + ", line " + std::to_string(line); }

    [[noreturn]] void Fail(const TDesignNode& node, std::string_view className, std::string_view property,
                           const std::string& what, bool classError = false) const {
        // FAtRoot decides between "form" and "component", so it has to match the node being
        // reported.
        std::string message = Where(node.Line) + ": " + Describe(node, className, FAtRoot);
        if (!property.empty()) message += ", property '" + std::string(property) + "'";
        message += ": " + what;
        if (classError) throw EClassNotFound(message);
        throw EReadError(message);
    }

    // The class a tag names: the root class's published field types first, then the registry.
    const TClass* FindClass(std::string_view name) const {
        // Climbs from the root class to its ancestors, so the nearest class that publishes a field
        // of this type wins. A form can use a class this way without a registry entry. The name
        // must match exactly here.
        for (const TClass* c = &FRootClass; c; c = c->Parent())
            for (const TPublishedField& f : c->OwnFields())
                if (f.Type && f.Type->Name() == name) return f.Type;
        return TClassRegistry::Find(name);
    }

    void CompileNode(pugi::xml_node element, TDesignNode& node, const TClass* cls, int depth) {
        node.Line = Line(element);
        FAtRoot = depth == 0;
        // Read before the other checks so that their messages can name the component.
        if (pugi::xml_attribute name = element.attribute("Name")) {
            node.Name = name.value();
            if (node.Name.size() > 255) Fail(node, element.name(), "Name", "a name longer than 255 characters");
        }
        // The root has depth 0, so components may sit up to MaxDesignDepth levels below it. This
        // also limits the recursion of CheckReferences and BuildNode, which follow the same tree.
        if (depth > MaxDesignDepth)
            Fail(node, element.name(), {}, "nesting deeper than " + std::to_string(MaxDesignDepth));
        // The root arrives with its class given and skips these checks, because its instance
        // exists already and is not created from the design.
        if (!cls) {
            cls = FindClass(element.name());
            if (!cls) Fail(node, element.name(), {}, std::string("class ") + element.name() + " not found", true);
            if (!cls->InheritsFrom(TComponent::ClassInfo))
                Fail(node, cls->Name(), {}, "class " + cls->Name() + " is not a component");
            if (!cls->InheritsFrom(TControl::ClassInfo))
                Fail(node, cls->Name(), {}, "class " + cls->Name() + " is not a control");
            // Checked now so that the builder does not find out halfway through a form that a
            // class has no way to make an instance.
            if (!cls->CanCreate()) Fail(node, cls->Name(), {}, "class " + cls->Name() + " cannot be created");
        }
        node.Class = cls;

        if (depth > 0 && !node.Name.empty()) {
            // Names must differ across the whole design and not just among siblings, since the
            // builder makes the root the owner at every depth. "Ok" and "ok" count as the same
            // name; unnamed components may repeat.
            if (!FNames.insert(FoldedName(node.Name)).second)
                Fail(node, cls->Name(), "Name", "a second component named '" + node.Name + "'");
            node.Field = FRootClass.FindField(node.Name);
            // The component's class must be the field's type or descend from it, so that Assign
            // receives an object that fits.
            if (node.Field && node.Field->Type && !cls->InheritsFrom(*node.Field->Type))
                Fail(node, cls->Name(), "Name",
                     "the field " + std::string(node.Field->Name) + " is of class " + node.Field->Type->Name());
        }

        for (pugi::xml_attribute a : element.attributes()) {
            std::string_view propertyName = a.name();
            if (propertyName == "Name") continue;
            const TPropertyInfo* info = cls->FindProperty(propertyName);
            if (!info) Fail(node, cls->Name(), propertyName, "unknown property");
            // Compares the property found and not its spelling, so two attribute names that lead
            // to the same entry are caught as well.
            for (const TDesignProperty& p : node.Properties)
                if (p.Info == info) Fail(node, cls->Name(), propertyName, "stored twice");
            // Attribute order is kept, and the builder applies the properties in that order.
            node.Properties.push_back({info, ParseValue(node, *info, a.value())});
        }

        for (pugi::xml_node child : element.children()) {
            switch (child.type()) {
                case pugi::node_element: {
                    node.Children.emplace_back();
                    // The reference to the new child stays valid during the recursion, because
                    // deeper calls add to that child's own list and not to this one.
                    CompileNode(child, node.Children.back(), nullptr, depth + 1);
                    // The recursive call left the flag false; it is restored so that a later error
                    // in this node is described correctly.
                    FAtRoot = depth == 0;
                    break;
                }
                case pugi::node_pcdata:
                case pugi::node_cdata:
                    if (!IsBlank(child.value())) Fail(node, cls->Name(), {}, "text is no component");
                    break;
                default: break;  // comments and processing instructions
            }
        }
    }

    TPropertyValue ParseValue(const TDesignNode& node, const TPropertyInfo& info, std::string_view text) {
        TPropertyValue v;
        // Ends in Fail, which throws, so code after a call to bad can rely on the condition it
        // tested.
        auto bad = [&](const std::string& what) { Fail(node, node.Class->Name(), info.Name, what); };
        if (text.size() > MaxDesignText) bad("a value longer than " + std::to_string(MaxDesignText) + " characters");
        // Gives the position of the word in the property's name table, without regard to case.
        // That position is the stored value, so the table's order carries meaning.
        auto identifier = [&](std::string_view word) -> int {
            for (std::size_t i = 0; i < info.EnumNames.size(); ++i)
                if (SameText(info.EnumNames[i], word)) return static_cast<int>(i);
            bad("unknown identifier '" + std::string(word) + "'");
            // Not reached, as bad throws; the lambda still needs a return value.
            return -1;
        };
        switch (info.Kind) {
            case TPropertyKind::String: v.Text = text; break;
            case TPropertyKind::Integer: {
                long long n = 0;
                auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
                if (ec == std::errc::result_out_of_range) bad("the number " + std::string(text) + " is out of range");
                // The whole text must be used up: "12px" stops after 12 and is refused, and so is
                // an empty text.
                if (ec != std::errc() || end != text.data() + text.size())
                    bad("'" + std::string(text) + "' is not a whole number");
                // Parsed as long long and then held to 32 bits, so 3000000000 parses but is
                // refused here.
                if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
                    bad("the number " + std::string(text) + " is out of range");
                v.Integer = n;
                v.Float = static_cast<double>(n);
                break;
            }
            case TPropertyKind::Float: {
                double d = 0;
                // The fixed format takes no exponent: "1e3" stops at the e and fails the test for
                // leftover text below.
                auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::fixed);
                if (ec == std::errc::result_out_of_range) bad("the number " + std::string(text) + " is out of range");
                if (ec != std::errc() || end != text.data() + text.size())
                    bad("'" + std::string(text) + "' is not a number");
                // from_chars also accepts words such as "inf" and "nan", which this turns away.
                // The limit itself is allowed, on either side of zero.
                if (!std::isfinite(d) || std::fabs(d) > MaxFloat)
                    bad("the number " + std::string(text) + " is out of range");
                v.Float = d;
                break;
            }
            case TPropertyKind::Boolean:
                if (SameText(text, "True"))
                    v.Boolean = true;
                else if (SameText(text, "False"))
                    v.Boolean = false;
                else
                    bad("'" + std::string(text) + "' is neither True nor False");
                break;
            case TPropertyKind::Enum: v.Integer = identifier(text); break;
            case TPropertyKind::Set: {
                if (text.size() < 2 || text.front() != '[' || text.back() != ']')
                    bad("'" + std::string(text) + "' is not a set [a, b]");
                std::string_view inner = text.substr(1, text.size() - 2);
                // Brackets with nothing or just blanks between them are the empty set, which
                // leaves v.Set empty.
                if (IsBlank(inner)) break;
                while (true) {
                    std::size_t comma = inner.find(',');
                    // When no comma is left, the length is npos and the word is the rest of the
                    // text. "[akLeft, akTop]" gives "akLeft" and then " akTop", trimmed below, and
                    // stores 0 and 1.
                    std::string_view word = inner.substr(0, comma);
                    auto first = word.find_first_not_of(" \t");
                    auto last = word.find_last_not_of(" \t");
                    // Catches "[akLeft,]" and "[,akTop]", where nothing but blanks stands beside a
                    // comma.
                    if (first == std::string_view::npos) bad("an empty element in the set '" + std::string(text) + "'");
                    v.Set.push_back(identifier(word.substr(first, last - first + 1)));
                    if (comma == std::string_view::npos) break;
                    inner.remove_prefix(comma + 1);
                }
                break;
            }
            case TPropertyKind::Reference:
                if (text.empty()) bad("an empty reference");
                v.Text = text;
                break;
            case TPropertyKind::Event: {
                // Handlers are looked up in the root class whichever component has the event, as
                // the builder makes the root the object they are called on.
                const TPublishedMethod* method = FRootClass.FindMethod(text);
                if (!method) bad("no published method '" + std::string(text) + "' in " + FRootClass.Name());
                v.Text = text;
                v.EventCode = method->Code;
                break;
            }
        }
        return v;
    }

    // References name a component of the same design (or the form itself).
    void CheckReferences(const TDesignNode& node, bool root) {
        FAtRoot = root;
        for (const TDesignProperty& p : node.Properties) {
            if (p.Info->Kind != TPropertyKind::Reference) continue;
            if (!FNames.count(FoldedName(p.Value.Text)))
                Fail(node, node.Class->Name(), p.Info->Name, "no component named '" + p.Value.Text + "'");
        }
        for (const TDesignNode& child : node.Children) CheckReferences(child, false);
    }

    const TResource& FDesign;
    const TClass& FRootClass;
    // The names of the nested components so far, A to Z folded to lower case as names compare.
    std::set<std::string> FNames;
    // Mutable because LineAt is const but fills the table on its first call.
    mutable std::vector<std::size_t> FLineEnds;
    mutable bool FLineEndsMade = false;
    bool FAtRoot = true;
};

// Checked designs by root class and text; a design is parsed once however many forms use it. Shared,
// so a design being built stays whole when a full cache is emptied meanwhile.
std::shared_ptr<const TCompiledDesign> CompiledDesign(const TResource& design, const TClass& rootClass) {
    using TKey = std::pair<const TClass*, std::string>;
    static std::map<TKey, std::shared_ptr<const TCompiledDesign>> cache;
    // The class is part of the key because fields and handlers were resolved against it, and the
    // file name because later error messages quote it.
    TKey key{&rootClass, std::string(design.File) + '\n' + std::string(design.Data)};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // A design that fails its checks throws here and is not cached, so the next attempt checks it
    // again.
    std::shared_ptr<const TCompiledDesign> compiled = TDesignCompiler(design, rootClass).Compile();
    if (cache.size() >= 64) cache.clear();  // only tests and the fuzzer see this many designs
    cache.emplace(std::move(key), compiled);
    return compiled;
}

// Builds a checked design into its root.
class TDesignBuilder {
public:
    TDesignBuilder(TComponent& root, const TCompiledDesign& design) : FRoot(root), FDesign(design) {}

    void Build(std::vector<Ref<TComponent>>& loaded) {
        const TDesignNode& node = FDesign.Root;
        if (!node.Name.empty()) FRoot.SetName(node.Name);
        // The root's own properties are set before any child exists; references among them wait
        // for ResolveReferences.
        for (const TDesignProperty& p : node.Properties) Apply(FRoot, node, p, true);
        for (const TDesignNode& child : node.Children) BuildNode(child, dynamic_cast<TUiObject*>(&FRoot), loaded);
        ResolveReferences();
    }

private:
    void BuildNode(const TDesignNode& node, TUiObject* parent, std::vector<Ref<TComponent>>& loaded) {
        Ref<TComponent> component(static_cast<TComponent*>(node.Class->NewInstance()));
        // The root becomes the owner even when the parent is another control. That lets
        // FindComponent, which looks at directly owned components, find names from any depth.
        component->Create(&FRoot);
        // Set before properties and children arrive, so that a control does not place its children
        // again after each change. Loaded makes up for it at the end.
        component->SetLoading(true);
        // Added ahead of its children, so Loaded later reaches a parent before them.
        loaded.push_back(component);
        component->SetName(node.Name);
        if (node.Field) node.Field->Assign(FRoot, component.Get());
        if (parent) parent->AddObject(component.Get());
        for (const TDesignProperty& p : node.Properties) Apply(*component, node, p, false);
        for (const TDesignNode& child : node.Children)
            BuildNode(child, dynamic_cast<TUiObject*>(component.Get()), loaded);
    }

    void Apply(TComponent& target, const TDesignNode& node, const TDesignProperty& p, bool root) {
        if (p.Info->Kind == TPropertyKind::Reference) {
            FReferences.push_back({&target, &node, &p, root});
            return;
        }
        // Works on a copy, because the compiled design is shared and the event target differs from
        // one root to the next.
        TPropertyValue value = p.Value;
        if (p.Info->Kind == TPropertyKind::Event) value.EventData = &FRoot;
        Set(target, node, p, value, root);
    }

    void Set(TComponent& target, const TDesignNode& node, const TDesignProperty& p, const TPropertyValue& value,
             bool root) {
        try {
            p.Info->Set(target, value);
        } catch (const EReadError&) {
            throw;
        } catch (const Exception& e) {
            throw EReadError(FDesign.File + ", line " + std::to_string(node.Line) + ": " +
                             Describe(node, node.Class->Name(), root) + ", property '" + std::string(p.Info->Name) +
                             "': " + e.Message());
        }
    }

    void ResolveReferences() {
        for (const TPendingReference& r : FReferences) {
            TPropertyValue value = r.Property->Value;
            // The name is looked up anew for each root, since the compiled design knows the text
            // but no object.
            value.Object = FRoot.FindComponent(value.Text);
            if (!value.Object && SameText(FRoot.Name(), value.Text)) value.Object = &FRoot;
            if (!value.Object)
                throw EReadError(FDesign.File + ", line " + std::to_string(r.Node->Line) + ": " +
                                 Describe(*r.Node, r.Node->Class->Name(), r.Root) + ", property '" +
                                 std::string(r.Property->Info->Name) + "': no component named '" + value.Text + "'");
            Set(*r.Target, *r.Node, *r.Property, value, r.Root);
        }
    }

    // The pointers stay valid until the references are resolved: the components are held by the
    // loaded list or are the root itself, and the nodes belong to the design being built.
    struct TPendingReference {
        TComponent* Target;
        const TDesignNode* Node;
        const TDesignProperty* Property;
        bool Root;
    };
    TComponent& FRoot;
    const TCompiledDesign& FDesign;
    std::vector<TPendingReference> FReferences;
};

// Reads the checked designs into the root, then tells every component built that loading ended.
void BuildDesigns(TComponent& root, const std::vector<std::shared_ptr<const TCompiledDesign>>& designs) {
    root.SetLoading(true);
    // Collects components from all the designs and holds a reference to them, so one that is
    // disposed of by another's Loaded can still be asked whether it is disposed.
    std::vector<Ref<TComponent>> loaded;
    for (const auto& design : designs) TDesignBuilder(root, *design).Build(loaded);
    for (const Ref<TComponent>& component : loaded)
        if (!component->Disposed()) component->Loaded();
    // The root comes last, when the components below it have finished loading.
    root.Loaded();
}

}  // namespace

void ReadComponentDesigns(TComponent& root, const TClass& base) {
    std::vector<const TClass*> chain;
    // Puts ancestors in front, so their components are built first. For TB derived from TA derived
    // from base the chain is TA, TB; base itself is left out.
    for (const TClass* c = &root.ClassType(); c && c != &base; c = c->Parent()) chain.insert(chain.begin(), c);
    const TResource* own = FindResource(root.ClassName());
    // The root's own class must have a design, while an ancestor without one is skipped in the
    // loop below.
    if (!own) throw EResNotFound(ResourceNotFoundMessage(root.ClassName()));
    // Check every design before building anything.
    std::vector<std::shared_ptr<const TCompiledDesign>> designs;
    // A design is compiled against the class it belongs to and not the root's actual class, so its
    // root element must name that class.
    for (const TClass* c : chain)
        if (const TResource* design = FindResource(c->Name())) designs.push_back(CompiledDesign(*design, *c));
    BuildDesigns(root, designs);
}

void ReadDesign(TComponent& root, const TResource& design) {
    // Uses the given design alone, checked against the root's actual class; designs of ancestors
    // are not read.
    BuildDesigns(root, {CompiledDesign(design, root.ClassType())});
}
