#pragma once

class ContextoGeracao;
class RegistroGeradores;
class TDMAplic2017;

// NOTA_FISCAL.XML of the monthly load: one record per invoice of the month's liquidations documented by
// invoice, with the verification code of a service invoice (NFS-e) or the access key of an electronic
// invoice (NF-e) and, for the other models, the name of the invoice's PDF, which is copied from the NOTAS
// folder of the database folder into the load folder.
void NOTA_FISCAL(ContextoGeracao &c);

// Declares the layout of the invoice file and binds its generator.
void registrarGeradoresNotaFiscal(TDMAplic2017 &dados, RegistroGeradores &registro);
