#include "models/nomograms/vizo.h"

#include "core/chart.h"
#include "core/wire.h"

#include <QMetaProperty>

Vizo::Vizo(QObject *parent) : QObject(parent)
{
    m_Age = 60;
    m_Sex = Enum::MALE;
    m_Years = 5;
    m_Start = 0;
    m_End = 80;
    m_StepSize = 10;
    m_Width = 480;
    qRegisterMetaType<Enum::Sex>();

    qm::wire(this, &Vizo::UpdateStepSize, &Vizo::StartChanged, &Vizo::EndChanged, &Vizo::WidthChanged);
    UpdateStepSize();
}

void Vizo::UpdateStepSize()
{
    SetStepSize(Chart::getStepSize(m_Start, m_End, m_Width));
}

void Vizo::selectIndep(int indep, int end)
{
    const int index = metaObject()->indexOfProperty("IndepCombo");
    if (index < 0) {
        qm::errorLine("Vizo::selectIndep(): IndepCombo is not available");
        return;
    }
    SetStart(0);
    SetEnd(end);
    metaObject()->property(index).write(this, indep);
}
