#include "platform/rtl/Exceptions.h"

Exception::Exception(std::string message)
    : FMessage(std::move(message)), FAddress(__builtin_extract_return_addr(__builtin_return_address(0))) {}

Exception::Exception(std::string message, const void* address) : FMessage(std::move(message)), FAddress(address) {}

std::string ResourceNotFoundMessage(std::string_view name) {
    return "Resource " + std::string(name) + " not found";
}
