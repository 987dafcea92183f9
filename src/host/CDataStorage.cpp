#include "host/CDataStorage.h"

#include "host/JoxJniHelper.h"

void CDataStorage::setInteger(const char* key, int value) {
    JoxJniHelper::JoxJniHelper::startupEngine()->setIntData(key, value);
}

int CDataStorage::getInteger(const char* key, int defaultValue) {
    return JoxJniHelper::JoxJniHelper::startupEngine()->getIntData(key, defaultValue);
}
