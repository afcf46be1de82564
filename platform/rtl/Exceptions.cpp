/*
 * Builds the platform's exceptions and turns foreign ones into them. AsRuntimeException needs a
 * non-null pointer, because it rethrows the exception to learn its type.
 */
#include "platform/rtl/Exceptions.h"

#include <new>

// Records the address the constructor returns to, which lies in the code that made the exception.
Exception::Exception(std::string message)
    : FMessage(std::move(message)), FAddress(__builtin_extract_return_addr(__builtin_return_address(0))) {}

Exception::Exception(std::string message, const void* address) : FMessage(std::move(message)), FAddress(address) {}

std::string ResourceNotFoundMessage(std::string_view name) { return "Resource " + std::string(name) + " not found"; }

std::exception_ptr AsRuntimeException(std::exception_ptr exception) {
    auto unplaced = [](auto converted) {
        // The recorded address would point into this conversion, not to where the error arose.
        converted.SetAddress(nullptr);
        return std::make_exception_ptr(std::move(converted));
    };
    try {
        std::rethrow_exception(exception);
    } catch (const Exception&) {
        return exception;
    } catch (const std::bad_alloc&) {
        return unplaced(EOutOfMemory("Out of memory"));
    } catch (const std::exception& e) {
        return unplaced(Exception(e.what()));
    } catch (...) {
        return unplaced(Exception("Unknown exception"));
    }
}
