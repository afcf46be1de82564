// TApplication: the application object. Owns every form, keeps the form registry that the first
// Start command creates, and handles exceptions raised while input is handled.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Component.h"

class TForm;

class TApplication : public TComponent {
    DECLARE_CLASS()
public:
    // Runs the initialisation hook a platform module may install.
    void Initialize();

    // Before the forms are created (the first Start command) only registers the class and the
    // variable; afterwards creates the form at once, owned by the application. The variable refers
    // to the new instance before its constructor runs and is emptied again when that raises.
    template <class T>
    void CreateForm(TComponentClass formClass, Ref<T>& reference) {
        TFormReference r{&reference, [](void* ref, TComponent* value) {
                             T* typed = dynamic_cast<T*>(value);
                             if (value && !typed) throw EInvalidOperation("Invalid class typecast");
                             *static_cast<Ref<T>*>(ref) = Ref<T>(typed);
                         }};
        if (FFormsCreated)
            CreateFormNow(formClass, r);
        else
            FRegistry.push_back({formClass, r});
    }

    // Registers DoneApplication as an exit procedure, marks the application running, runs pending
    // work once (queued calls, then one idle pass) and returns.
    void Run();
    bool Running() const { return FRunning; }

    // The first Start command: creates every registered form once, then shows the main form.
    void CreateRegisteredForms();
    bool FormsCreated() const { return FFormsCreated; }

    TForm* MainForm() const { return FMainForm; }
    TForm* ActiveForm() const { return FActiveForm; }

    // Called on behalf of input handling: EAbort is dropped; others go to OnException when set,
    // else to ShowException.
    void HandleException(TObject* sender, std::exception_ptr exception);
    void ShowException(const Exception& e);
    std::function<void(TObject* sender, const Exception& e)> OnException;

    // The platform's application event, raised before Android's destruction of the activity halts.
    std::function<void()> OnWillTerminate;
    void WillTerminate();

    // Calls queued to run on the UI thread at the next pass (the platform's Synchronize queue).
    void Queue(std::function<void()> call);
    void CheckSynchronize();

    // The platform's shut-down step: clears the active form, destroys every owned component, the
    // one added last first, then runs the queued calls.
    static void DoneApplication();
    // Hook that Initialize runs, if a platform module installs one.
    static void (*InitProc)();

    void Destroy() override;

private:
    struct TFormReference {
        void* Reference;
        void (*Assign)(void* reference, TComponent* value);
    };
    struct TRegisteredForm {
        TComponentClass Class;
        TFormReference Reference;
    };
    void CreateFormNow(TComponentClass formClass, const TFormReference& reference);

    std::vector<TRegisteredForm> FRegistry;
    std::vector<std::function<void()>> FQueue;
    bool FFormsCreated = false;
    bool FRunning = false;
    TForm* FMainForm = nullptr;    // back link: the application's component list owns the form
    TForm* FActiveForm = nullptr;  // back link
};

// The application object, created and released by the Android platform module (UI.Platform.Android).
extern Ref<TApplication> Application;
