/*
 * Maps each Provider to its id, model and endpoint through one constant table. Every lookup is a
 * linear scan of its three entries, and kOrder alone fixes the order allProviders gives.
 */
#include "core/providers.h"

#include <array>

namespace inkwarden {

namespace {

struct Entry {
  Provider provider;
  std::string_view id;
  std::string_view model;
  Endpoint endpoint;
};

constexpr std::array kProviders{
    Entry{Provider::OpenAi, "openai", INKWARDEN_OPENAI_MODEL, Endpoint::OpenAi},
    Entry{Provider::Gemini, "gemini", INKWARDEN_GEMINI_MODEL, Endpoint::Gemini},
    Entry{Provider::Claude, "claude", INKWARDEN_ANTHROPIC_MODEL, Endpoint::Anthropic},
};

constexpr std::array kOrder{Provider::OpenAi, Provider::Gemini, Provider::Claude};

const Entry& entryOf(Provider provider) {
  for (const auto& entry : kProviders)
    if (entry.provider == provider) return entry;
  // Reached only by a value that matches no entry; such a value gets the first entry, OpenAI's.
  return kProviders.front();
}

}  // namespace

std::span<const Provider> allProviders() { return kOrder; }

std::string_view providerId(Provider provider) { return entryOf(provider).id; }

// Exact, case-sensitive match: "OpenAI" or "openai " gives nullopt.
std::optional<Provider> providerFromId(std::string_view id) {
  for (const auto& entry : kProviders)
    if (entry.id == id) return entry.provider;
  return std::nullopt;
}

std::string_view providerModel(Provider provider) { return entryOf(provider).model; }

Endpoint providerEndpoint(Provider provider) { return entryOf(provider).endpoint; }

}  // namespace inkwarden
