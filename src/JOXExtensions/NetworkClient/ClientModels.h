#pragma once

class CLoader;

// Gives the loader a factory for every concrete model type of the client.
void RegisterClientModels(CLoader* loader);
