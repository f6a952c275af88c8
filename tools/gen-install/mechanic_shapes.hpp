// The folders of the game's mechanics (disasters, ages, static modifiers,
// holy orders and the rest) as gen-install writes them: for each folder how
// many objects a large mod has there, in how many files, and the statements
// its objects are written with, in the order a hand-made file has them.
#pragma once

#include <string>
#include <vector>

namespace gen_install {

// How one statement of an object is written. In the texts of `values`, {}
// stands for the object's key.
enum class Write {
    Decimal,       // key = 0.25, low to high in hundredths
    Whole,         // key = 12, low to high
    YesNo,
    OneOf,         // key = one of the values
    Quoted,        // key = "one of the values"
    Bare,          // key = one of the values, without quotes
    Date,          // key = a date in the years low to high
    Province,      // key = a land province id
    Registry,      // key = a key of the game's registry files whose path starts with values[0]
    Sibling,       // key = another object of the folder
    Event,         // key = an event of the object, which the events folder defines
    QuotedEvent,   // the same, in double quotes now and then
    Modifiers,     // key = { modifier lines }, drawn from the values (none: any modifier)
    Trigger,       // key = { conditions }
    ProvinceTrigger,  // key = { conditions of a province }
    Effect,        // key = { effects }
    Weight,        // key = { <values[0]> = low..high, then modifier = { factor = x <condition> } blocks }
    Tokens,        // key = { some of the values as bare words }
    Provinces,     // key = { land province ids }
    Goods,         // key = { trade goods }
    Color,         // color = { r g b }, now and then as fractions
    SpriteIcon,    // icon = a sprite of the game's icons, now and then one no file defines
    OwnLines,      // modifier lines straight in the object, drawn from the values (none: any modifier)
    Steps,         // low..high child blocks named values[0] with {n} their number, each of modifier
                   // lines and values[1] behind them
    Objectives,    // objectives = { key = { conditions } ... }, low..high of them
    Abilities,     // abilities = { key = { modifier, effect, ai_will_do, ... } ... }, low..high of them
    Block,         // key = values[0], a block written out
};

struct Statement {
    std::string key;
    Write write;
    double presence = 1.0;  // the chance that an object has the statement
    int low = 0, high = 0;
    std::vector<std::string> values;
};

struct MechanicShape {
    std::string folder;  // under common/
    int count;           // objects at full scale
    int files;           // at full scale
    // The description's localisation key: the key then "_desc", or "desc_" then the key.
    bool desc_suffix = false;
    // Where the events its Event statements name are written: events/<events_file>.
    std::string events_file;
    // Their namespace, one for the whole folder; empty: each object's key is
    // its own namespace, the event numbered by the statement's `low`.
    std::string event_space;
    // Keys of the objects: two made-up words, or the pattern with {} standing
    // for them ("age_of_{}"); "{n}": the objects are numbered 1, 2, ...
    std::string key_pattern;
    std::vector<Statement> statements;
    // What the mod does with the folder: copies its first file, keeping its
    // objects and adding some, and/or adds a file of its own that redefines
    // one of the game's objects.
    bool mod_copy = false;
    bool mod_own = false;
};

// The folders in the order they are written.
const std::vector<MechanicShape>& mechanic_shapes();
// The religious schools of a religion group that common/religions gains, in
// the folder "religions".
const MechanicShape& religious_school_shape();

}  // namespace gen_install
