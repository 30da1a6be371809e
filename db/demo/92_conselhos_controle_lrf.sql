-- Conselhos, controle interno e publicidade da LRF da demonstração (entidade 1, janeiro de 2017), além do
-- que 71_leis_conselhos_previdencia.sql e 73_controle_bancos_consorcios.sql já gravam: o documento de
-- nomeação dos membros guardado só com o seu número, como o cadastro de membros o pede (o arquivo de membros
-- acrescenta o ano do conselho); uma audiência pública e uma publicação de anexo da LRF em janeiro, lidas
-- pelos arquivos da LRF quando os seus itens (vetados) são marcados.

UPDATE TCEMT_CONSMEMBRO SET NUMDOCUMENTO = '15' WHERE EMPRESA = 1 AND COD_CONSELHO = 1 AND NUMDOCUMENTO = '15/2017';

INSERT INTO TCEMT_LRF_AUDIENCIA (CODIGO, EMPRESA, LRFAP_DATA, LRFAP_EXERCICIO, LRFAP_QUADRIMESTRE)
VALUES (1, 1, '2017-01-30', '2016', '3');

INSERT INTO TCEMT_LRF_ANEXOS (CODIGO, EMPRESA, LRFPA_EXERCICIO, LRFPA_TIPO, LRFPA_PERIODO, LRFPA_PERIODICIDADE,
                              LRFPA_DATA, LRFPA_VEICCOMUNICACAO)
VALUES (1, 1, '2016', 'RGF', '3', 'Quadrimestral', '2017-01-30', 'DIÁRIO OFICIAL DE CONTAS DO TCE-MT');
