// The AI services the host may reach on the writer's behalf: their ids, API bases and model ids.
// Bases and models are build settings, so a release can follow a service's move or a retired model.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/endpoints.h"

namespace inkwarden {

enum class Provider { OpenAi, Gemini, Claude };

// The three, in the order the interface lists them.
std::span<const Provider> allProviders();

// "openai", "gemini", "claude".
std::string_view providerId(Provider provider);

// The provider of an id; nullopt for anything else.
std::optional<Provider> providerFromId(std::string_view id);

// The build setting INKWARDEN_<PROVIDER>_MODEL.
std::string_view providerModel(Provider provider);

Endpoint providerEndpoint(Provider provider);

}  // namespace inkwarden
