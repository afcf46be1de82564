// The run-time's exception classes. Each remembers the address at which it was raised, which the
// reports of unhandled exceptions name.
#pragma once

#include <exception>
#include <string>
#include <string_view>

class Exception {
public:
    // Raising records the caller's address; keep the constructors out of line so it is the raiser's.
    [[gnu::noinline]] explicit Exception(std::string message);
    virtual ~Exception() = default;

    virtual const char* ClassName() const { return "Exception"; }
    const std::string& Message() const { return FMessage; }
    const void* Address() const { return FAddress; }
    void SetAddress(const void* address) { FAddress = address; }

protected:
    [[gnu::noinline]] Exception(std::string message, const void* address);

private:
    std::string FMessage;
    const void* FAddress;
};

// Declares an exception class whose constructors also record the raiser's address.
#define DECLARE_EXCEPTION(Name, Base)                                                                 \
    class Name : public Base {                                                                        \
    public:                                                                                           \
        [[gnu::noinline]] explicit Name(std::string message)                                          \
            : Base(std::move(message), __builtin_extract_return_addr(__builtin_return_address(0))) {} \
        const char* ClassName() const override { return #Name; }                                      \
                                                                                                      \
    protected:                                                                                        \
        Name(std::string message, const void* address) : Base(std::move(message), address) {}         \
    };

DECLARE_EXCEPTION(EAbort, Exception)
DECLARE_EXCEPTION(EResNotFound, Exception)
DECLARE_EXCEPTION(EArgumentException, Exception)
DECLARE_EXCEPTION(EArgumentOutOfRangeException, EArgumentException)
DECLARE_EXCEPTION(EInvalidOperation, Exception)
DECLARE_EXCEPTION(EConvertError, Exception)
DECLARE_EXCEPTION(EOutOfMemory, Exception)
// A form design that cannot be read: the message names the design, the component and the property.
DECLARE_EXCEPTION(EReadError, Exception)
DECLARE_EXCEPTION(EClassNotFound, EReadError)

// The run-time's own exception for any exception, so that every report and dialog has a class
// name and a message: one of the run-time's classes as it is; std::bad_alloc as EOutOfMemory; any
// other standard exception as Exception with its what(); anything else as Exception. A converted
// exception names no address: the standard classes keep none.
std::exception_ptr AsRuntimeException(std::exception_ptr exception);

// The message of "Argument out of range" the object tree raises for a bad index.
inline constexpr std::string_view SArgumentOutOfRange = "Argument out of range";
// "Resource %s not found"
std::string ResourceNotFoundMessage(std::string_view name);
