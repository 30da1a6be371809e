-- Participantes, certidões, lances e subcontratações das licitações 1 e 5 da prefeitura (entidade 1),
-- enviadas ao Tribunal na carga de envio imediato de 31/01/2017. A distribuidora (fornecedor 300) participa
-- da única sessão de cada uma, ativa e habilitada, com a sua certidão de registro cadastral: na licitação 1
-- (menor preço por item, homologada) vence os dois itens, que vão à subcontratação com o seu valor final;
-- na licitação 5 (menor preço global, por lote, fracassada) cota o lote 1 sem vencer. Os arquivos de
-- participantes e lances saem não vazios e sem ocorrências. Lido pelos testes (banco modelo) e pela
-- instalação de demonstração.

UPDATE DESFORCRC SET CODCRC = 1 WHERE CODIF = 300;

INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO) VALUES (1, 1, 300, 'A', 'S');
INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF, STATUS, HABILITADO) VALUES (5, 1, 300, 'A', 'S');
INSERT INTO DESFORCRC_LIC (NUMLIC, SESSAO, CODIF, CODCRC) VALUES (1, 1, 300, 1);
INSERT INTO DESFORCRC_LIC (NUMLIC, SESSAO, CODIF, CODCRC) VALUES (5, 1, 300, 1);

-- Licitação 1: as propostas dos dois itens, originais (pelo preço médio) e finais.
INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC, QUAN1, PERC) VALUES (1, 1, 300, 1, 1, NULL, 100, NULL);
INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC, QUAN1, PERC) VALUES (1, 1, 300, 2, 2, NULL, 50, NULL);
INSERT INTO CADPRO (CADPRO, NUMLIC, CODIF, QUAN1, VAUN1, ULT_SESSAO, ITEMP, VATO1) VALUES ('001.001.001', 1, 300, 100, 2.5, 1, 1, 250.00);
INSERT INTO CADPRO (CADPRO, NUMLIC, CODIF, QUAN1, VAUN1, ULT_SESSAO, ITEMP, VATO1) VALUES ('001.001.002', 1, 300, 50, 22.9, 1, 2, 1145.00);
INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, STATUS, PERCF, VATOF) VALUES (1, 1, 300, 1, 1, 'C', NULL, 240.00);
INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, STATUS, PERCF, VATOF) VALUES (1, 1, 300, 2, 1, 'C', NULL, 1100.00);
INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ACEITO) VALUES (1, 1, 1, 'T');
INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, ITEMP, ACEITO) VALUES (1, 1, 2, 'T');

-- Licitação 5: a proposta do lote 1, sem vencedor.
INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC, QUAN1, PERC) VALUES (5, 1, 300, 1, 1, '1', 200, NULL);
INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC, QUAN1, PERC) VALUES (5, 1, 300, 2, 2, '1', 20, NULL);
INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, STATUS, PERCF, VATOF) VALUES (5, 1, 300, 1, 0, NULL, NULL, 490.00);
INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, STATUS, PERCF, VATOF) VALUES (5, 1, 300, 2, 0, NULL, NULL, 480.00);
