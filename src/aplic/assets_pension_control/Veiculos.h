#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// The vehicle files of the monthly load, each with the chosen entity's vehicles. VEICULO.XML: the
// vehicles whose asset entered the asset register in the month, with the asset's budget unit, fuel, type
// and movable-asset number. USO_MENSAL_VEICULO.XML: the month's odometer use per vehicle, from the
// gatehouse trip log or, while that log is empty, from the fuel issues. SEGURO_OBRIGATORIO_VEICULO.XML:
// the compulsory insurance paid in the month, leaving out (with a warning) the entity's requisitioned
// vehicles that are not in the asset register.
void VEICULO(ContextoGeracao &c);
void USO_MENSAL_VEICULO(ContextoGeracao &c);
void SEGURO_OBRIGATORIO_VEICULO(ContextoGeracao &c);

// Declares the layouts of the vehicle files and binds their generators.
void registrarGeradoresVeiculos(TDMAplic2017 &dados, RegistroGeradores &registro);
