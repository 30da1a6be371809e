-- Índices pelos quais o arquivo dos contratos procura, para cada contrato, os seus documentos, os seus
-- aditamentos, o convênio de mesmo número e os aditamentos deste, a licitação e o responsável jurídico
-- (o fornecedor pelo CPF/CNPJ, que os arquivos do patrimônio também procuram para cada bem doado): sem eles
-- cada uma dessas subconsultas lê a tabela inteira para cada linha. Lido pelos geradores dos contratos e
-- dos documentos de contrato (aplic/procurement) e dos bens (aplic/assets_pension_control); medido com
-- bench/bench_carga (docs/carga-grande.md).

CREATE INDEX IDX_DOCUMENTOS_RTF_CHAVE ON DOCUMENTOS_RTF (CHAVE);
CREATE INDEX IDX_CONTRATOSADIT_CONTRATO ON CONTRATOSADITAMENTO (CONTRATO);
CREATE INDEX IDX_CADCONV_NUMERO ON CADCONV (NUMERO);
CREATE INDEX IDX_CADCONVADITAMENTO_CONVENIO ON CADCONVADITAMENTO (CONVENIO);
CREATE INDEX IDX_CADLICITACAO_NLICITACAO ON CADLICITACAO (NLICITACAO);
CREATE INDEX IDX_DESFOR_INSMF ON DESFOR (INSMF);
