-- Receitas de dívida ativa pagas, para a pesquisa "Baixada" da importação da dívida ativa: dois recebimentos
-- da dívida do IPTU de 2015 e 2016 (principal) e um de multas e juros (encargos), numa entidade própria (9),
-- para que os arquivos e anexos das entidades 1 e 2 fiquem como estão. Os recebimentos cancelados vêm do
-- servidor ORV de demonstração (tools/servidor_orv, pacotes em db/orv).

INSERT INTO RECTAB (CODRE, NOMRE, TIPO, CODRENUMERO, CODRE_ORIGEM, VALIDO)
VALUES ('1913.11.00.00', 'MULTAS E JUROS DE MORA DA DÍVIDA ATIVA DO IPTU', 'A', '1913110000', '1913.11.00.00.00', 'S');

INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (8701, 9, '1931.11.00.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (8702, 9, '1913.11.00.00', 'N');

INSERT INTO RECEIT (NLANC, FICHA, DTLAN, CONTA, HISTO, VAREC, ANO_DIVIDA)
VALUES (8701, 8701, '2017-01-09', '2001', 'RECEBIMENTO DA DÍVIDA ATIVA DO IPTU 2015', 480.00, '2015');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, CONTA, HISTO, VAREC, ANO_DIVIDA)
VALUES (8702, 8701, '2017-01-19', '2001', 'RECEBIMENTO DA DÍVIDA ATIVA DO IPTU 2016', 620.40, '2016');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, CONTA, HISTO, VAREC, ANO_DIVIDA)
VALUES (8703, 8702, '2017-01-19', '2001', 'MULTAS E JUROS DA DÍVIDA ATIVA DO IPTU 2016', 55.10, '2016');
