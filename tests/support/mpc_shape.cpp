/*
 * Compares a parsed program document with the element layout of exported drum and keygroup
 * programs, and reports each difference as a readable line. ShapeCheck walks from the MPCVObject
 * root through Version, Program, the pad colours, the note and group maps, and each instrument
 * with its route, LFO, pad effects and layers. At each step it matches the children in order
 * against the tables above, using the drum or keygroup column chosen by the program's type
 * attribute. The Application_Version read from Version decides whether QLinkAssignments and
 * EditAllLayers are expected, so VersionOf runs before Program. PlayDepartures, PadSamplesAt and
 * NoteSamplesAt look instead at what the layers would play: velocity gaps, root notes, and the
 * samples that sound for a pad or a note at a velocity.
 */
#include "tests/support/mpc_shape.h"

#include <algorithm>
#include <iterator>
#include <regex>

namespace kitvane::testing {
namespace {

// Chooses the column of each Expected entry; Document sets it once from the Program type
// attribute, and every later check reads it.
enum class Kind { Drum, Keygroup };

// A value the conversion fills in (a name, a volume, a velocity ...), or the content of an element
// with children, which is checked on its own.
constexpr const char* kFilled = nullptr;
// The element does not occur in that kind of program.
constexpr const char* kAbsent = "(absent)";

// One child as exports have it: its name and its value in drum and in keygroup programs.
struct Expected {
    const char* name;
    // kFilled accepts any text and children, kAbsent drops the entry from the expected list, and
    // any other string must equal the child's text, with the child having no children of its own.
    const char* drum;
    const char* keygroup;
};

// Children of Program, before the version-dependent QLinkAssignments.
const std::vector<Expected> kProgram = {
    {"ProgramName", kFilled, kFilled},
    {"ProgramPads-v2.10", kFilled, kFilled},
    {"CueBusEnable", "False", "False"},
    {"AudioRoute", kFilled, kFilled},
    {"Send1", "0.000000", "0.000000"},
    {"Send2", "0.000000", "0.000000"},
    {"Send3", "0.000000", "0.000000"},
    {"Send4", "0.000000", "0.000000"},
    {"Volume", "0.707946", "0.707946"},
    {"Mute", "False", "False"},
    {"Solo", "False", "False"},
    {"Pan", "0.500000", "0.500000"},
    {"AutomationFilter", "1", "1"},
    {"Pitch", "0.000000", "0.000000"},
    {"TuneCoarse", "0", "0"},
    {"TuneFine", "0", "0"},
    {"Mono", "False", "False"},
    {"Program_Polyphony", "16", "16"},
    {"PortamentoTime", "0.000000", "0.000000"},
    {"PortamentoLegato", "False", "False"},
    {"PortamentoQuantized", "False", "False"},
    {"Program.Xfader.Route", "0", "0"},
    {"Instruments", kFilled, kFilled},
    {"PadNoteMap", kFilled, kFilled},
    {"PadGroupMap", kFilled, kFilled},
    {"KeygroupMasterTranspose", kAbsent, "0.500000"},
    {"KeygroupNumKeygroups", kAbsent, kFilled},
    {"KeygroupPitchBendRange", kAbsent, "0.000000"},
    {"KeygroupWheelToLfo", kAbsent, "0.000000"},
    {"KeygroupAftertouchToFilter", kAbsent, "0.000000"},
};

// Children of Version; VersionOf also checks the form and range of Application_Version and the
// text of Platform.
const std::vector<Expected> kVersion = {
    {"File_Version", "2.1", "2.1"},
    {"Application", "MPC-V", "MPC-V"},
    {"Application_Version", kFilled, kFilled},
    {"Platform", kFilled, kFilled},
};

// Route children for the program, which has route "2", and for each instrument, which has route
// "0"; only the first value differs between the two uses.
std::vector<Expected> AudioRoute(const char* route) {
    return {{"AudioRoute", route, route},
            {"AudioRouteSubIndex", "0", "0"},
            {"AudioRouteChannelBitmap", "3", "3"},
            {"InsertsEnabled", "True", "True"}};
}

// Children of Instrument, before the version-dependent EditAllLayers and the Layers.
const std::vector<Expected> kInstrument = {
    {"CueBusEnable", "False", "False"},
    {"AudioRoute", kFilled, kFilled},
    {"Send1", "0.000000", "0.000000"},
    {"Send2", "0.000000", "0.000000"},
    {"Send3", "0.000000", "0.000000"},
    {"Send4", "0.000000", "0.000000"},
    {"Volume", kFilled, kFilled},
    {"Mute", "False", "False"},
    {"Solo", "False", "False"},
    {"Pan", "0.500000", "0.500000"},
    {"AutomationFilter", "1", "1"},
    {"FilterKeytrack", "0.000000", "0.000000"},
    {"FilterType", "0", "29"},
    {"Cutoff", "1.000000", "1.000000"},
    {"Resonance", "0.000000", "0.000000"},
    {"FilterEnvAmt", "0.000000", "0.000000"},
    {"AfterTouchToFilter", "0.000000", "0.000000"},
    {"VelocityToFilter", "0.000000", "0.000000"},
    {"VelocityToFilterEnvelope", "0.000000", "0.000000"},
    {"VelocityToStart", "0.000000", "0.000000"},
    {"VelocityToFilterAttack", "0.000000", "0.000000"},
    {"FilterAttack", "0.000000", "0.000000"},
    {"FilterDecay", "0.047244", "0.047244"},
    {"FilterSustain", "1.000000", "1.000000"},
    {"FilterRelease", "0.000000", "0.000000"},
    {"FilterAttackCurve", "0.375000", "0.375000"},
    {"FilterDecayCurve", "0.375000", "0.375000"},
    {"FilterReleaseCurve", "0.375000", "0.375000"},
    {"FilterHold", "0.000000", "0.000000"},
    {"FilterDecayType", "True", "True"},
    {"FilterADEnvelope", "True", "False"},
    {"VolumeHold", "0.000000", "0.000000"},
    {"VolumeDecayType", "True", "True"},
    {"VolumeADEnvelope", "True", "False"},
    {"VolumeAttack", "0.000000", "0.000000"},
    {"VolumeDecay", "0.047244", "0.047244"},
    {"VolumeSustain", "1.000000", "1.000000"},
    {"VolumeRelease", "0.000000", kFilled},
    {"VolumeAttackCurve", "0.375000", "0.375000"},
    {"VolumeDecayCurve", "0.375000", "0.375000"},
    {"VolumeReleaseCurve", "0.375000", "0.375000"},
    {"PitchHold", "0.000000", "0.000000"},
    {"PitchDecayType", "True", "True"},
    {"PitchADEnvelope", "True", "False"},
    {"PitchAttack", "0.000000", "0.000000"},
    {"PitchDecay", "0.047244", "0.047244"},
    {"PitchSustain", "1.000000", "1.000000"},
    {"PitchRelease", "0.000000", "0.000000"},
    {"PitchAttackCurve", "0.375000", "0.375000"},
    {"PitchDecayCurve", "0.375000", "0.375000"},
    {"PitchReleaseCurve", "0.375000", "0.375000"},
    {"PitchEnvAmount", "0.500000", "0.500000"},
    {"VelocityToPitch", "0.000000", "0.000000"},
    {"VelocityToVolumeAttack", "0.000000", "0.000000"},
    {"VelocitySensitivity", "1.000000", "1.000000"},
    {"VelocityToPan", "0.000000", "0.000000"},
    {"RandomizationScale", "1.000000", "1.000000"},
    {"AttackRandom", "0.000000", "0.000000"},
    {"DecayRandom", "0.000000", "0.000000"},
    {"CutoffRandom", "0.000000", "0.000000"},
    {"ResonanceRandom", "0.000000", "0.000000"},
    {"LFO", kFilled, kFilled},
    {"DrumPadEffects", kFilled, kAbsent},
    {"TuneCoarse", "0", "0"},
    {"TuneFine", "0", "0"},
    {"Mono", "True", "False"},
    {"Polyphony", "1", "16"},
    {"LowNote", "0", kFilled},
    {"HighNote", "127", kFilled},
    {"IgnoreBaseNote", "False", "False"},
    {"ZonePlay", "1", "1"},
    {"MuteGroup", kFilled, "0"},
    {"MuteTarget1", "0", "0"},
    {"MuteTarget2", "0", "0"},
    {"MuteTarget3", "0", "0"},
    {"MuteTarget4", "0", "0"},
    {"SimultTarget1", "0", "0"},
    {"SimultTarget2", "0", "0"},
    {"SimultTarget3", "0", "0"},
    {"SimultTarget4", "0", "0"},
    {"TriggerMode", "0", "2"},
    {"WarpTempo", "120.000000", kAbsent},
    {"BpmLock", "True", kAbsent},
    {"WarpEnable", "False", kAbsent},
    {"StretchPercentage", "100", kAbsent},
};

// Children of an instrument's LFO, which must also carry LfoNum="0" as its only attribute.
const std::vector<Expected> kLfo = {
    {"Type", "Sine", "Sine"},
    {"Rate", "0.500000", "0.500000"},
    {"Sync", "0", "0"},
    {"Reset", "True", "True"},
    {"LfoPitch", "0.000000", "0.000000"},
    {"LfoCutoff", "0.000000", "0.000000"},
    {"LfoVolume", "0.000000", "0.000000"},
    {"LfoPan", "0.000000", "0.000000"},
};

// The Type attribute of the eight drum pad effects, Num 0 to 7.
const char* const kDrumPadEffectTypes[] = {"0", "9", "1", "2", "3", "7", "4", "13"};

// Children of each of an instrument's four layers; SliceIndex is 128 in drum programs and 129 in
// keygroup programs.
const std::vector<Expected> kLayer = {
    {"Active", "True", "True"},
    {"Volume", "1.000000", "1.000000"},
    {"Pan", "0.500000", "0.500000"},
    {"Pitch", "0.000000", "0.000000"},
    {"TuneCoarse", "0", "0"},
    {"TuneFine", "0", "0"},
    {"VelStart", kFilled, kFilled},
    {"VelEnd", kFilled, kFilled},
    {"SampleStart", "0", "0"},
    {"SampleEnd", "0", "0"},
    {"LoopStart", "0", "0"},
    {"LoopEnd", "0", "0"},
    {"LoopCrossfadeLength", "0", "0"},
    {"LoopTune", "0", "0"},
    {"RootNote", kFilled, kFilled},
    {"KeyTrack", "False", "False"},
    {"SampleName", kFilled, kFilled},
    {"PitchRandom", "0.000000", "0.000000"},
    {"VolumeRandom", "0.000000", "0.000000"},
    {"PanRandom", "0.000000", "0.000000"},
    {"OffsetRandom", "0.000000", "0.000000"},
    {"SampleFile", "", ""},
    {"SliceIndex", "128", "129"},
    {"Direction", "0", "0"},
    {"Offset", "0", "0"},
    {"SliceStart", "0", "0"},
    {"SliceEnd", kFilled, kFilled},
    {"SliceLoopStart", "0", "0"},
    {"SliceLoop", "0", "0"},
    {"SliceLoopCrossFadeLength", "0", "0"},
    {"SliceTailPosition", "0.500000", "0.500000"},
    {"SliceTailLength", "0.000000", "0.000000"},
};

// The software version a program claims, as major and minor number.
struct Version {
    int major = 0;
    int minor = 0;
    // Orders by the major number and then by the minor one: 2.14 sorts before 3.3 because 2 < 3,
    // and 3.3 before 3.4 by the minor.
    bool operator<(const Version& other) const {
        return major != other.major ? major < other.major : minor < other.minor;
    }
    // An exact match, used to pick the versions whose instruments carry EditAllLayers.
    bool Is(int majorNumber, int minorNumber) const { return major == majorNumber && minor == minorNumber; }
};

// Adds departures to a vector owned by the caller and held by reference, so that vector must
// outlive the check; Document is the only public entry, and it sets the kind and version that the
// later checks read.
class ShapeCheck {
public:
    explicit ShapeCheck(std::vector<std::string>& departures) : departures_(departures) {}

    // A wrong root name is reported and checking goes on; if Version or Program is missing,
    // Children has already reported it and nothing deeper can be checked.
    void Document(const XmlElement& root) {
        if (root.name != "MPCVObject")
            Depart("document", "root is <" + root.name + ">, exports have <MPCVObject>");
        Children(root, {{"Version", kFilled, kFilled}, {"Program", kFilled, kFilled}}, "MPCVObject");
        const XmlElement* version = root.Child("Version");
        const XmlElement* program = root.Child("Program");
        if (version == nullptr || program == nullptr)
            return;
        const std::string type = program->Attribute("type");
        // The type attribute is the only source of the kind; with any other type neither column
        // can be chosen, so nothing inside Program is checked.
        if (type != "Drum" && type != "Keygroup") {
            Depart("Program", "type \"" + type + "\" is neither Drum nor Keygroup");
            return;
        }
        // VersionOf runs before Program because Program and Instrument read version_ to decide
        // whether QLinkAssignments and EditAllLayers are expected.
        kind_ = type == "Drum" ? Kind::Drum : Kind::Keygroup;
        VersionOf(*version);
        Program(*program);
    }

private:
    // Each departure reads "where: what", for example: Program: type "Sampler" is neither Drum nor
    // Keygroup.
    void Depart(const std::string& where, const std::string& what) {
        departures_.push_back(where + ": " + what);
    }

    const char* ValueOf(const Expected& expected) const {
        return kind_ == Kind::Drum ? expected.drum : expected.keygroup;
    }

    // The element's children must be exactly the expected ones of this kind, in order, with their values.
    void Children(const XmlElement& element, const std::vector<Expected>& expected,
                  const std::string& where) {
        // Entries marked kAbsent for this kind are dropped first, so positions are compared only
        // among elements that occur in this kind of program.
        std::vector<const Expected*> wanted;
        for (const Expected& e : expected) {
            if (ValueOf(e) != kAbsent)
                wanted.push_back(&e);
        }
        // Only the shared prefix is compared pair by pair; any surplus on either side is reported
        // after the loop.
        const std::size_t common = std::min(wanted.size(), element.children.size());
        for (std::size_t i = 0; i < common; ++i) {
            const XmlElement& child = element.children[i];
            // A wrong name ends the comparison for this element, because every later position
            // would be shifted; the return also skips the missing and surplus reports below.
            if (child.name != wanted[i]->name) {
                Depart(where, "child " + std::to_string(i + 1) + " is <" + child.name + ">, exports have <" +
                                  wanted[i]->name + ">");
                return;
            }
            const char* value = ValueOf(*wanted[i]);
            // A fixed value fails if the text differs or the child has children, for example
            // <Mute> holding "True" where exports have "False".
            if (value != kFilled && (child.text != value || !child.children.empty()))
                Depart(where,
                       "<" + child.name + "> holds \"" + child.text + "\", exports have \"" + value + "\"");
        }
        // With 3 wanted and 5 present, children 4 and 5 are reported as not in exports; with 5
        // wanted and 3 present, the last two wanted names are reported missing.
        for (std::size_t i = common; i < wanted.size(); ++i)
            Depart(where, std::string("<") + wanted[i]->name + "> is missing");
        for (std::size_t i = common; i < element.children.size(); ++i)
            Depart(where, "<" + element.children[i].name + "> is not in exports");
    }

    // Children that are all named childName, numbered from 1 in their attribute "number".
    std::vector<const XmlElement*> Numbered(const XmlElement& element, const std::string& childName,
                                            const std::string& where) {
        // The expected number comes from how many matching children came before, not from the
        // position among all children, so a stray element of another name is reported and skipped
        // without using up a number.
        std::vector<const XmlElement*> found;
        for (const XmlElement& child : element.children) {
            const std::string number = std::to_string(found.size() + 1);
            if (child.name != childName) {
                Depart(where, "<" + child.name + "> among the <" + childName + "> elements");
                continue;
            }
            // No attribute other than number is allowed; a child with a wrong number is still
            // returned, so its contents are checked too.
            if (child.Attribute("number") != number || child.attributes.size() != 1)
                Depart(where, "<" + childName + "> " + number + " is numbered \"" +
                                  child.Attribute("number") + "\"");
            found.push_back(&child);
        }
        return found;
    }

    void VersionOf(const XmlElement& version) {
        Children(version, kVersion, "Version");
        const XmlElement* application = version.Child("Application_Version");
        const std::string text = application == nullptr ? "" : application->text;
        std::smatch parts;
        if (!std::regex_match(text, parts, std::regex(R"((\d+)\.(\d+)\.\d+\.\d+)"))) {
            Depart("Version", "Application_Version \"" + text + "\" is not a version");
            return;
        }
        version_ = {std::stoi(parts[1]), std::stoi(parts[2])};
        // A version out of range is reported but still used: 2.9 is reported, and because its
        // major is 2 it still expects QLinkAssignments.
        if (version_ < Version{2, 11} || Version{3, 4} < version_)
            Depart("Version",
                   "Application_Version " + text + " is not one of 2.11 to 3.4, the shape written here");
        // Children already reports a missing Platform, so only a Platform present with another
        // text is reported here.
        const XmlElement* platform = version.Child("Platform");
        if (platform != nullptr && platform->text != "Linux" && platform->text != "OSX" &&
            platform->text != "Windows")
            Depart("Version", "Platform \"" + platform->text + "\" is not Linux, OSX or Windows");
    }

    // Sub-elements are looked up by name, not by position, so each one present is checked even
    // when Children stopped early on a wrong order.
    void Program(const XmlElement& program) {
        std::vector<Expected> expected = kProgram;
        // 2.x exports end with QLinkAssignments; 3.3 and 3.4 leave it out.
        if (version_.major == 2)
            expected.push_back({"QLinkAssignments", "", ""});
        Children(program, expected, "Program");
        if (const XmlElement* route = program.Child("AudioRoute"))
            Children(*route, AudioRoute("2"), "Program AudioRoute");
        if (const XmlElement* pads = program.Child("ProgramPads-v2.10"))
            PadColours(*pads);
        if (const XmlElement* map = program.Child("PadNoteMap"))
            PadNotes(*map);
        // Each PadGroup must hold a single <Group> of "0".
        if (const XmlElement* map = program.Child("PadGroupMap")) {
            for (const XmlElement* group : Numbered(*map, "PadGroup", "PadGroupMap"))
                Children(*group, {{"Group", "0", "0"}}, "PadGroup " + group->Attribute("number"));
        }
        if (const XmlElement* instruments = program.Child("Instruments"))
            Instruments(program, *instruments);
    }

    // The pads JSON: its own name as key, Universal false for drums (each pad its colour) and true for
    // keygroups, and a colour for each of the 128 pads.
    void PadColours(const XmlElement& pads) {
        const std::string& json = pads.text;
        // rfind at position 0 tests whether the JSON begins with that prefix.
        if (json.rfind("{\"ProgramPads-v2.10\": {", 0) != 0)
            Depart("ProgramPads-v2.10", "the JSON does not begin with its own name");
        const std::string universal = kind_ == Kind::Drum ? "false" : "true";
        if (json.find("\"Universal\": {\"value0\": " + universal + "}") == std::string::npos)
            Depart("ProgramPads-v2.10", "Universal is not " + universal);
        // The colours are the text from "pads": { up to the next closing brace; if "pads" is
        // absent, padsStart is clamped to the end, the slice is empty, and a count of 0 is
        // reported.
        const auto padsStart = std::min(json.find("\"pads\": {"), json.size());
        const std::string colours = json.substr(padsStart, json.find('}', padsStart) - padsStart);
        const std::regex entry("\"value(\\d+)\": \\d+");
        int count = 0;
        // Keys must run value0, value1 and so on in order; a key out of place is reported but
        // still counted, so the total is the number of entries found.
        for (std::sregex_iterator it(colours.begin(), colours.end(), entry), end; it != end; ++it) {
            if (std::stoi((*it)[1]) != count)
                Depart("ProgramPads-v2.10", "pad value" + std::to_string(count) + " is out of order");
            ++count;
        }
        if (count != 128)
            Depart("ProgramPads-v2.10", std::to_string(count) + " pad colours, exports have 128");
    }

    // Drum exports map pad n to note (35 + n) mod 128, keygroup exports to n - 1.
    void PadNotes(const XmlElement& map) {
        // Pad 1 of a drum program expects note 36, pad 93 wraps to 0 because 35 + 93 = 128, and
        // pad 1 of a keygroup program expects 0.
        const auto notes = Numbered(map, "PadNote", "PadNoteMap");
        if (notes.size() != 128)
            Depart("PadNoteMap", std::to_string(notes.size()) + " pads, exports have 128");
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const std::size_t pad = i + 1;
            const std::string note = std::to_string(kind_ == Kind::Drum ? (35 + pad) % 128 : pad - 1);
            Children(*notes[i], {{"Note", note.c_str(), note.c_str()}}, "PadNote " + std::to_string(pad));
        }
    }

    // A drum program needs exactly 128 instruments; a keygroup program needs as many as
    // KeygroupNumKeygroups says, compared as text, so "08" does not match 8 instruments.
    void Instruments(const XmlElement& program, const XmlElement& instruments) {
        const auto numbered = Numbered(instruments, "Instrument", "Instruments");
        if (kind_ == Kind::Drum && numbered.size() != 128)
            Depart("Instruments", std::to_string(numbered.size()) + " instruments, drum exports have 128");
        const XmlElement* count = program.Child("KeygroupNumKeygroups");
        if (kind_ == Kind::Keygroup && (count == nullptr || count->text != std::to_string(numbered.size())))
            Depart("Instruments", std::to_string(numbered.size()) + " instruments, not KeygroupNumKeygroups");
        for (const XmlElement* instrument : numbered)
            Instrument(*instrument, "Instrument " + instrument->Attribute("number"));
    }

    // EditAllLayers is expected only for versions 2.14 and 3.4, just before Layers, which always
    // ends the list.
    void Instrument(const XmlElement& instrument, const std::string& where) {
        std::vector<Expected> expected = kInstrument;
        if (version_.Is(2, 14) || version_.Is(3, 4))
            expected.push_back({"EditAllLayers", "False", "False"});
        expected.push_back({"Layers", kFilled, kFilled});
        Children(instrument, expected, where);
        if (const XmlElement* route = instrument.Child("AudioRoute"))
            Children(*route, AudioRoute("0"), where + " AudioRoute");
        if (const XmlElement* lfo = instrument.Child("LFO")) {
            // The LFO's attribute list must be exactly the one pair LfoNum="0".
            if (lfo->attributes != std::vector<std::pair<std::string, std::string>>{{"LfoNum", "0"}})
                Depart(where, "LFO is not LfoNum=\"0\" alone");
            Children(*lfo, kLfo, where + " LFO");
        }
        // Looked up by name whatever the kind, so a DrumPadEffects found in a keygroup instrument
        // also has its effect attributes checked.
        if (const XmlElement* effects = instrument.Child("DrumPadEffects"))
            DrumPadEffects(*effects, where);
        if (const XmlElement* layers = instrument.Child("Layers")) {
            // Layers are checked against kLayer even when there are not exactly 4 of them.
            const auto numbered = Numbered(*layers, "Layer", where + " Layers");
            if (numbered.size() != 4)
                Depart(where, std::to_string(numbered.size()) + " layers, exports have 4");
            for (const XmlElement* layer : numbered)
                Children(*layer, kLayer, where + ", Layer " + layer->Attribute("number"));
        }
    }

    // Expects eight DrumPadEffect children with empty text, each with the attributes Num,
    // Parameter "0.0" and Type from kDrumPadEffectTypes in that order, so effect 1 must be Num="1"
    // Parameter="0.0" Type="9".
    void DrumPadEffects(const XmlElement& effects, const std::string& where) {
        std::vector<Expected> expected(std::size(kDrumPadEffectTypes), {"DrumPadEffect", "", ""});
        Children(effects, expected, where + " DrumPadEffects");
        // Bounded by both counts, so neither a short nor a long list is read past its end.
        for (std::size_t i = 0; i < effects.children.size() && i < std::size(kDrumPadEffectTypes); ++i) {
            const std::vector<std::pair<std::string, std::string>> attributes{
                {"Num", std::to_string(i)}, {"Parameter", "0.0"}, {"Type", kDrumPadEffectTypes[i]}};
            if (effects.children[i].attributes != attributes)
                Depart(where, "DrumPadEffect " + std::to_string(i) + " has other attributes than exports");
        }
    }

    // Refers to the caller's vector; kind_ stays Drum and version_ stays 0.0 until Document sets
    // them.
    std::vector<std::string>& departures_;
    Kind kind_ = Kind::Drum;
    Version version_;
};

// Gives empty text both for a missing child and for an empty one.
std::string TextOf(const XmlElement& element, const std::string& childName) {
    const XmlElement* child = element.Child(childName);
    return child == nullptr ? "" : child->text;
}

// Only plain digit strings count as numbers; "", "-3" or "12a" give -1.
int NumberOf(const XmlElement& element, const std::string& childName) {
    const std::string text = TextOf(element, childName);
    return text.empty() || text.find_first_not_of("0123456789") != std::string::npos ? -1 : std::stoi(text);
}

// The velocities from 0 to 127 at which no layer that holds a sample plays, as "a..b" runs.
std::string SilentVelocities(const std::vector<const XmlElement*>& filled) {
    std::string runs;
    int runStart = -1;
    // Velocity runs to 128, one past the last real velocity, where sounds is forced true so that a
    // run still open at 127 is closed; one layer 10..127 gives "0..9", and layers 0..50 and
    // 60..127 give "51..59".
    for (int velocity = 0; velocity <= 128; ++velocity) {
        bool sounds = velocity == 128;
        for (const XmlElement* layer : filled) {
            // A VelStart of -1 from bad text lets the layer sound from velocity 0, while a VelEnd
            // of -1 keeps it silent at every velocity.
            sounds |= NumberOf(*layer, "VelStart") <= velocity && velocity <= NumberOf(*layer, "VelEnd");
        }
        if (!sounds && runStart < 0)
            runStart = velocity;
        if (sounds && runStart >= 0) {
            runs +=
                (runs.empty() ? "" : ", ") + std::to_string(runStart) + ".." + std::to_string(velocity - 1);
            runStart = -1;
        }
    }
    return runs;
}

}  // namespace

// Runs one ShapeCheck over the document and returns what it found; an empty result means the
// document matched the export shape.
std::vector<std::string> ExportShapeDepartures(const XmlElement& root) {
    std::vector<std::string> departures;
    ShapeCheck(departures).Document(root);
    return departures;
}

// Reports what each instrument would play: velocity gaps among the layers that hold a sample and,
// for keygroups, the root notes of its layers; an instrument without Layers is skipped.
std::vector<std::string> PlayDepartures(const XmlElement& root) {
    std::vector<std::string> departures;
    const XmlElement* program = root.Child("Program");
    const XmlElement* instruments = program == nullptr ? nullptr : program->Child("Instruments");
    if (instruments == nullptr)
        return {"no Program with Instruments"};
    // Any type other than "Keygroup" is treated as a drum program here, while ShapeCheck refuses
    // other types.
    const bool keygroup = program->Attribute("type") == "Keygroup";
    for (const XmlElement* instrument : instruments->Children("Instrument")) {
        const std::string where = "Instrument " + instrument->Attribute("number");
        const XmlElement* layers = instrument->Child("Layers");
        if (layers == nullptr)
            continue;
        std::vector<const XmlElement*> filled;
        // A layer holds a sample when its SampleName text is not empty; the velocity ranges of
        // other layers are ignored.
        for (const XmlElement* layer : layers->Children("Layer")) {
            if (!TextOf(*layer, "SampleName").empty())
                filled.push_back(layer);
        }
        // An instrument with no layer that holds a sample is not reported as silent.
        const std::string silent = filled.empty() ? "" : SilentVelocities(filled);
        if (!silent.empty())
            departures.push_back(where + ": silent at velocities " + silent);
        if (!keygroup || filled.empty())
            continue;
        // The first layer that holds a sample sets the zone's root note, which must be a positive
        // number; every other layer with a sample must repeat it, and each empty layer must hold
        // "0".
        const std::string zoneRoot = TextOf(*filled.front(), "RootNote");
        if (NumberOf(*filled.front(), "RootNote") <= 0)
            departures.push_back(where + ": its sample has root note " + zoneRoot);
        for (const XmlElement* layer : layers->Children("Layer")) {
            const bool holdsSample = !TextOf(*layer, "SampleName").empty();
            const std::string root = TextOf(*layer, "RootNote");
            // Compared as text, so "060" on a later layer differs from "60".
            if (root != (holdsSample ? zoneRoot : "0")) {
                departures.push_back(where + ", Layer " + layer->Attribute("number") + ": root note " + root +
                                     (holdsSample ? ", its zone's is " + zoneRoot : " on an empty layer"));
            }
        }
    }
    return departures;
}

namespace {

// Empty when Program or Instruments is missing, so the callers below find no samples.
std::vector<const XmlElement*> InstrumentsOf(const XmlElement& root) {
    const XmlElement* program = root.Child("Program");
    const XmlElement* instruments = program == nullptr ? nullptr : program->Child("Instruments");
    return instruments == nullptr ? std::vector<const XmlElement*>{} : instruments->Children("Instrument");
}

// Appends rather than replaces, so several instruments can add to one list; a layer without a
// SampleName is skipped.
void AppendSounding(const XmlElement& instrument, int velocity, std::vector<std::string>& samples) {
    const XmlElement* layers = instrument.Child("Layers");
    if (layers == nullptr)
        return;
    for (const XmlElement* layer : layers->Children("Layer")) {
        const std::string sample = TextOf(*layer, "SampleName");
        if (!sample.empty() && NumberOf(*layer, "VelStart") <= velocity && velocity <= NumberOf(*layer, "VelEnd"))
            samples.push_back(sample);
    }
}

}  // namespace

// Instruments are matched by the text of their number attribute, so pad 5 finds number="5" but not
// "05", and every instrument with that number adds its samples.
std::vector<std::string> PadSamplesAt(const XmlElement& root, int pad, int velocity) {
    std::vector<std::string> samples;
    for (const XmlElement* instrument : InstrumentsOf(root)) {
        if (instrument->Attribute("number") == std::to_string(pad))
            AppendSounding(*instrument, velocity, samples);
    }
    return samples;
}

// A missing or non-numeric KeygroupNumKeygroups gives -1, so no instrument passes the check below.
std::vector<std::string> NoteSamplesAt(const XmlElement& root, int note, int velocity) {
    const int keygroups = NumberOf(*root.Child("Program"), "KeygroupNumKeygroups");
    std::vector<std::string> samples;
    for (const XmlElement* instrument : InstrumentsOf(root)) {
        // Only instruments numbered up to the keygroup count are used: with 2 keygroups,
        // instrument 3 is skipped even when its note range covers the note.
        if (std::stoi(instrument->Attribute("number")) > keygroups)
            continue;
        // LowNote and HighNote are both inclusive, so a zone of 60..72 sounds at 60 and at 72.
        if (NumberOf(*instrument, "LowNote") <= note && note <= NumberOf(*instrument, "HighNote"))
            AppendSounding(*instrument, velocity, samples);
    }
    return samples;
}

}  // namespace kitvane::testing
