/*
 * Creates forms from registered pairs of class and variable, and keeps track of which one is main
 * and which is active. CreateRegisteredForms works through the waiting pairs with CreateFormNow
 * and then shows the main form. The forms live in the inherited component list, so FMainForm and
 * FActiveForm are plain pointers that must be cleared before that list is emptied. Work handed to
 * Queue waits until CheckSynchronize runs, which Run and DoneApplication both call.
 */
#include "platform/ui/Application.h"

#include "platform/rtl/System.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormWindow.h"

Ref<TApplication> Application;
void (*TApplication::InitProc)() = nullptr;

const TClass TApplication::ClassInfo{"TApplication", &TComponent::ClassInfo, &NewObject<TApplication>};

void TApplication::Initialize() {
    if (InitProc) InitProc();
}

void TApplication::CreateFormNow(TComponentClass formClass, const TFormReference& reference) {
    // This local reference keeps the object alive after the catch block empties the variable, so
    // DisposeOf still has something to work on.
    Ref<TComponent> instance(dynamic_cast<TComponent*>(formClass ? formClass->NewInstance() : nullptr));
    if (!instance) throw EInvalidOperation("Cannot create a form of class " + (formClass ? formClass->Name() : "nil"));
    reference.Assign(reference.Reference, instance.Get());
    try {
        instance->Create(this);
    } catch (...) {
        reference.Assign(reference.Reference, nullptr);
        instance->DisposeOf();  // nothing half-built stays in the application's list
        throw;
    }
}

void TApplication::Run() {
    AddExitProc(&TApplication::DoneApplication);
    FRunning = true;
    CheckSynchronize();
    // One idle pass: nothing of the platform waits for idle time yet.
}

void TApplication::CreateRegisteredForms() {
    if (!FFormsCreated) {
        // Set before the loop: a form whose constructor calls CreateForm then gets its form at
        // once, where a push_back into FRegistry could invalidate the iteration.
        FFormsCreated = true;
        for (const TRegisteredForm& form : FRegistry) CreateFormNow(form.Class, form.Reference);
    }
    if (!FMainForm) {
        // Without a main form yet, the first TForm in list order takes the part; other components
        // are passed over.
        for (const auto& c : ComponentList())
            if (auto* form = dynamic_cast<TForm*>(c.Get())) {
                FMainForm = form;
                break;
            }
        if (FMainForm) {
            FActiveForm = FMainForm;
            FMainForm->Show();
        }
    }
}

void TApplication::HandleException(TObject* sender, std::exception_ptr exception) {
    try {
        std::rethrow_exception(AsRuntimeException(exception));
    } catch (const EAbort&) {
        // an abort is silent by definition
    } catch (const Exception& e) {
        if (OnException)
            OnException(sender, e);
        else
            ShowException(e);
    }
}

void TApplication::ShowException(const Exception& e) {
    // The platform's error message dialog lies over the main form's window and returns at once.
    if (FMainForm && !FMainForm->Disposed())
        if (TFormWindow* window = FMainForm->Window()) window->ShowErrorDialog(e.Message());
}

void TApplication::WillTerminate() {
    if (OnWillTerminate) OnWillTerminate();
}

void TApplication::Queue(std::function<void()> call) { FQueue.push_back(std::move(call)); }

void TApplication::CheckSynchronize() {
    std::vector<std::function<void()>> calls;
    // Swapping first means a call that queues another one leaves it for the next pass and does not
    // grow the vector being walked.
    calls.swap(FQueue);
    for (auto& call : calls) call();
}

void TApplication::DoneApplication() {
    if (!Application) return;
    // Holds the object for the whole loop, even if disposing of a form releases the global
    // reference.
    Ref<TApplication> app = Application;
    app->FActiveForm = nullptr;
    app->FMainForm = nullptr;
    while (app->ComponentCount() > 0) {
        Ref<TComponent> last(app->Components(app->ComponentCount() - 1));
        last->DisposeOf();
    }
    app->CheckSynchronize();
}

void TApplication::Destroy() {
    FMainForm = nullptr;
    FActiveForm = nullptr;
    FRegistry.clear();
    TComponent::Destroy();
}
