#pragma once

#include "net/transport/CContainerData.h"

class IModel;

// A view of a model: told of every change, and which model it watches.
class IObserver : public CContainerData {
public:
    virtual void VNotify() = 0;
    virtual void VSetModel(IModel* model) = 0;
};
