// Registration of the app shell's types and script commands.
#include "shell/ShellTypes.h"

#include "platform/core/Registry.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Widgets.h"
#include "shell/LoadLevel.h"
#include "shell/SimpleFade.h"
#include "shell/SimpleMove.h"
#include "shell/SimpleRotate.h"
#include "shell/SimpleScale.h"
#include "shell/Test.h"
#include "shell/TitleScreen.h"
#include "shell/multiRez.h"

namespace fh {

namespace {
// The element a motion component animates: always its own object.
template <class T>
void panelField(TypeBuilder<T>& t) {
    // The lambda computes the value from the component on each read, so no member stands behind
    // "Panel". `t` has a type that depends on T, hence the `template` keyword before `property`.
    t.template property<GameObject*>("Panel", [](T& c) { return &c.gameObject(); });
}
}  // namespace

// Members are bound by pointer, so renaming one breaks the build here, while the quoted name
// beside it is plain text that no compiler check ties to the member.
void registerShellTypes(Registry& r) {
    r.add<LoadLevel>("LoadLevel", [](TypeBuilder<LoadLevel>& t) {
        t.field("Delay", &LoadLevel::Delay);
        t.op("nextLevel", &LoadLevel::nextLevel);
    });
    r.add<TitleScreen>("TitleScreen",
                       [](TypeBuilder<TitleScreen>& t) { t.op("OnClickPlay", &TitleScreen::OnClickPlay); });

    r.add<SimpleFade>("SimpleFade", [](TypeBuilder<SimpleFade>& t) {
        panelField(t);
        t.field("alphaSizeFrom", &SimpleFade::alphaSizeFrom).field("alphaSizeTo", &SimpleFade::alphaSizeTo);
        t.field("time", &SimpleFade::time).field("easeType", &SimpleFade::easeType);
    });
    r.add<SimpleMove>("SimpleMove", [](TypeBuilder<SimpleMove>& t) {
        panelField(t);
        t.field("finalPosition", &SimpleMove::finalPosition);
        t.field("time", &SimpleMove::time).field("easeType", &SimpleMove::easeType);
        // SimpleMove::awake overwrites this with the element's current position, so a value given
        // before awake does not last. onDisable then puts the element back there.
        t.field("startPosition", &SimpleMove::startPosition, SeparatorAttribute{"Recorded when created"});
    });
    r.add<SimpleRotate>("SimpleRotate", [](TypeBuilder<SimpleRotate>& t) {
        panelField(t);
        t.field("time", &SimpleRotate::time).field("easeType", &SimpleRotate::easeType);
    });
    r.add<SimpleScale>("SimpleScale", [](TypeBuilder<SimpleScale>& t) {
        panelField(t);
        t.field("finalSize", &SimpleScale::finalSize);
        t.field("time", &SimpleScale::time).field("easeType", &SimpleScale::easeType);
        t.field("startSize", &SimpleScale::startSize, SeparatorAttribute{"Recorded when created"});
    });
    // These two are added by name alone: their classes declare only lifecycle overrides, with no
    // field or operation to offer.
    r.add<multiRez>("multiRez");
    r.add<Test>("Test");
}

// The shell adds no commands, but the header declares this function, so a caller needs the empty
// body to link.
void registerShellCommands(ScriptRunner&) {}

}  // namespace fh
